// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Vekctrls.h"

#include "core/Errors.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>

#include <array>

// Turns the rights a user holds for an access code into a widget's state: editable or read-only,
// enabled or disabled, shown or hidden. Code writes, rights writes and refresh notices all run
// through setCode to UpdateAccess, which stores the granted rights, runs the apply steps and posts
// a notice to the form if one of them switched something on. The speed button composes one strip
// of pictures from its source and cuts it into icon frames. The page control watches its page
// stack and stretches it over tabs and frame, undoing only the changes it made itself.
TvekUAGetRightsFunc UAGetRights = nullptr;

namespace {

// Indexed by the right's bit number, so the order must match TvekUARight entry for entry.
constexpr std::array<const char *, 11> RightNames = {
    "uaNone", "uaVisible", "uaNVisible", "uaEdit", "uaNEdit", "uaCreate",
    "uaNCreate", "uaDelete", "uaNDelete", "uaExecute", "uaNExecute",
};

struct Category {
    TvekUARight grant;
    TvekUARight deny;
};

// Visibility is left out on purpose: IsAccessVisible judges that pair alone, while IsAccessEnabled
// walks this table.
constexpr std::array<Category, 4> ActionCategories = {{
    {uaEdit, uaNEdit},
    {uaCreate, uaNCreate},
    {uaDelete, uaNDelete},
    {uaExecute, uaNExecute},
}};

// ApplyEditAccess and ApplyEnabledAccess test this with opposite sense, so a widget is governed by
// read-only or by its enabled state, not by both. A class added here moves from the second to the
// first.
bool isEditBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The widget's own Enabled and Visible flags, whatever its parents say.
bool ownEnabled(const QWidget *w)
{
    // Qt sets this attribute for setEnabled(false) on the widget itself. isEnabled() would also be
    // false under a disabled parent, and the access code would then try to enable a widget that
    // was never switched off.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

bool ownVisible(const QWidget *w)
{
    return !w->isHidden();
}

// A null object gives false, so callers can pass the result of componentOwner unchecked, and a
// true result allows the cast to QWidget.
bool isForm(const QObject *o)
{
    const auto *w = qobject_cast<const QWidget *>(o);
    return w && w->isWindow();
}

// Clears a flag when the scope ends, also when the hook or an apply step throws.
struct ResetOnExit {
    bool &flag;
    ~ResetOnExit() { flag = false; }
};

} // namespace

// An empty set gives "[]". Bits 11 to 15 have no name and leave no trace in the text.
QString TvekUARights::toString() const
{
    QStringList names;
    for (int r = 0; r < int(RightNames.size()); ++r)
        if (contains(TvekUARight(r)))
            names << QLatin1StringView(RightNames[r]);
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

TvekUANotifyEvent::TvekUANotifyEvent(qintptr wParam, qintptr lParam)
    : QEvent(QEvent::Type(WM_UANOTIFY))
    , m_wParam(wParam)
    , m_lParam(lParam)
{
}

// lParam keeps the bare address even after the control is gone, while the guarded pointer turns
// null. A posted notice can arrive that late, so a receiver should reach the control through
// control().
TvekUANotifyEvent::TvekUANotifyEvent(qintptr wParam, QObject *control)
    : QEvent(QEvent::Type(WM_UANOTIFY))
    , m_wParam(wParam)
    , m_lParam(reinterpret_cast<qintptr>(control))
    , m_control(control)
{
}

// ---- TvekUADef

TvekUADef::TvekUADef(QObject *owner)
    : QObject(owner)
    , Component(this)
{
    if (!owner)
        throw AppException(QCoreApplication::translate("Vekctrls", "Null access object"));
}

void TvekUADef::setAccessRights(TvekUARights value)
{
    FAccessRights = value & AllUARights;
    // Writing the present code again would return early in setCode; the negative value forces the
    // evaluation with the new mask. With Code 0 the refresh ends before the owner is touched.
    setCode(-1);
}

void TvekUADef::setCode(int value)
{
    // FCode is never negative, so a refresh request always gets past this test.
    if (value == FCode)
        return;
    FForceUpdate = value < 0;
    // UpdateAccess is public; were the flag left set, a later direct call would act as a forced
    // refresh.
    ResetOnExit reset{FForceUpdate};
    if (value >= 0)
        FCode = value;
    const QObject *o = owner();
    constexpr ComponentState quiet = ComponentStateFlag::Loading | ComponentStateFlag::Destroying
                                   | ComponentStateFlag::Designing;
    // In these states the code is kept but the owner is untouched; loaded() makes up for a
    // positive code stored while loading.
    if (o && !(::componentState(o) & quiet))
        UpdateAccess();
}

void TvekUADef::UpdateAccess()
{
    // Code 0 yields the empty set without asking the hook, and empty means unrestricted. Going
    // from a denied code back to 0 therefore changes the set and switches the owner on again.
    const TvekUARights granted = (FCode == 0 || !UAGetRights) ? TvekUARights() : UAGetRights(FCode);
    // Codes 5 and 6 that both grant [uaVisible,uaEdit] count as no change, so a state the program
    // set in between survives. A refresh applies the same rights again.
    if (granted == FGrantedRights && !FForceUpdate)
        return;
    // Must precede the apply steps: they judge by this field, and so do the setVisible and
    // changeEvent overrides of TvekUAControl, which would refuse the switch if the old denial
    // still stood.
    FGrantedRights = granted;
    // A refresh never touches a control that is not under access control.
    if (FForceUpdate && FCode == 0)
        return;
    // The results are gathered first because chaining the calls with || would skip the later steps
    // once one returned true.
    const bool edit = ApplyEditAccess();
    const bool enabled = ApplyEnabledAccess();
    const bool visible = ApplyVisibleAccess();
    if (edit || enabled || visible)
        NotifyOwnerForm();
}

// One permitted action is enough. With the default AccessRights, a grant of [uaVisible,uaDelete]
// enables the owner, although edit, create and execute are missing. With AccessRights [uaEdit] the
// same grant disables it. A deny right beats its grant, so [uaEdit,uaNEdit] counts as denied.
bool TvekUADef::IsAccessEnabled() const
{
    const TvekUARights g = FGrantedRights;
    if (g.isEmpty())
        return true;
    if (g.contains(uaNone))
        return false;
    bool governed = false;
    bool allDenied = true;
    for (const Category &c : ActionCategories) {
        // Either right of the pair makes the owner subject to the category. When no category
        // applies, as with AccessRights [uaVisible], only uaNone can disable it.
        if (!FAccessRights.contains(c.grant) && !FAccessRights.contains(c.deny))
            continue;
        governed = true;
        if (g.contains(c.grant) && !g.contains(c.deny))
            allDenied = false;
    }
    return !(governed && allDenied);
}

bool TvekUADef::IsAccessVisible() const
{
    const TvekUARights g = FGrantedRights;
    if (g.isEmpty())
        return true;
    if (!FAccessRights.contains(uaVisible) && !FAccessRights.contains(uaNVisible))
        return true;
    // A non-empty grant must name uaVisible: [uaEdit] alone hides an owner that is subject to
    // visibility.
    return g.contains(uaVisible) && !g.contains(uaNVisible) && !g.contains(uaNone);
}

bool TvekUADef::FindOwnerForm(QWidget *&form) const
{
    form = nullptr;
    QObject *o = owner();
    if (!o)
        return false;
    // The owner's own component owner is tried first, so it wins when the parent route would lead
    // to another form.
    if (QObject *ownerOwner = componentOwner(o); isForm(ownerOwner)) {
        form = static_cast<QWidget *>(ownerOwner);
        return true;
    }
    // A control with a window of its own may also reach the form through its parent.
    const auto *w = qobject_cast<const QWidget *>(o);
    const auto *host = dynamic_cast<const TvekUAHost *>(o);
    // A plain widget that is no TvekUAHost counts as windowed; a host decides for itself.
    const bool windowed = w && (!host || host->isWindowedControl());
    if (windowed && w->parentWidget()) {
        if (QObject *parentOwner = componentOwner(w->parentWidget()); isForm(parentOwner)) {
            form = static_cast<QWidget *>(parentOwner);
            return true;
        }
    }
    return false;
}

// Posted rather than sent, so the form handles it from the event loop, after the access change has
// finished. The event queue takes ownership of the event.
void TvekUADef::NotifyOwnerForm()
{
    QWidget *form = nullptr;
    if (FindOwnerForm(form))
        QCoreApplication::postEvent(form, new TvekUANotifyEvent(UAN_GRANTED, owner()));
}

void TvekUADef::assign(const QObject *source)
{
    if (const auto *def = qobject_cast<const TvekUADef *>(source)) {
        FAccessRights = def->FAccessRights;
        setCode(def->FCode);
        return;
    }
    Component::assign(source);
}

void TvekUADef::loaded()
{
    Component::loaded();
    // The code is already stored, so writing it again would do nothing; the refresh request
    // evaluates it.
    if (FCode > 0)
        setCode(-1);
}

bool TvekUADef::isPropertyStored(const char *name) const
{
    if (qstrcmp(name, "AccessRights") == 0)
        return FAccessRights != AllUARights;
    if (qstrcmp(name, "Code") == 0)
        return FCode > 0;
    return Component::isPropertyStored(name);
}

// ---- TvekUADefControl

TvekUADefControl::TvekUADefControl(QObject *owner)
    : TvekUADef(owner)
{
}

bool TvekUADefControl::ApplyEditAccess()
{
    const bool allowed = IsAccessEnabled();
    auto *w = qobject_cast<QWidget *>(owner());
    if (!w || !isEditBox(w))
        return false;
    // The edit classes share no base class that declares readOnly, so it is reached by property
    // name.
    const bool readOnly = w->property("readOnly").toBool();
    if (allowed && readOnly) {
        w->setProperty("readOnly", false);
        return true;
    }
    if (!allowed && !readOnly)
        w->setProperty("readOnly", true);
    // Taking editing away is not reported, because the form is told only of what was switched on.
    // The other two apply steps keep the same rule.
    return false;
}

bool TvekUADefControl::ApplyEnabledAccess()
{
    const bool allowed = IsAccessEnabled();
    auto *w = qobject_cast<QWidget *>(owner());
    if (!w || isEditBox(w))
        return false;
    if (allowed && !ownEnabled(w)) {
        w->setEnabled(true);
        return true;
    }
    if (!allowed && ownEnabled(w))
        w->setEnabled(false);
    return false;
}

bool TvekUADefControl::ApplyVisibleAccess()
{
    const bool allowed = IsAccessVisible();
    auto *w = qobject_cast<QWidget *>(owner());
    if (!w || ownVisible(w) == allowed)
        return false;
    w->setVisible(allowed);
    return allowed;
}

// ---- TvekUAHost

TvekUAHost::TvekUAHost(QWidget *self)
    : Component(self)
{
    inheritComponentState(self);
    FUADef = new TvekUADefControl(self);
    FUADef->setSubComponent(true);
}

void TvekUAHost::uaNotify(QEvent *event)
{
    // The event type is only a number; an event of another class carrying it gives null here and
    // is ignored.
    const auto *notice = dynamic_cast<const TvekUANotifyEvent *>(event);
    if (notice && notice->wParam() == UAN_REFRESH)
        FUADef->setCode(-1);
}

// ---- TvekSpeedButton

TvekSpeedButton::TvekSpeedButton(QWidget *parent)
    : TvekUAControl<QToolButton>(parent)
    , FImageChangeLink(std::make_unique<ImageChangeLink>([this](ImageList *list) { BuildImageListGlyph(list); }))
    , FImageDisabledChangeLink(std::make_unique<ImageChangeLink>([this](ImageList *list) { BuildImageListGlyph(list); }))
{
}

TvekSpeedButton::~TvekSpeedButton()
{
    // From here on neither glyph builder does anything; the links unregister as they go.
    markDestroying();
}

void TvekSpeedButton::setGlyph(const QImage &value)
{
    // The order matters: clearing the manager empties the glyph through BuildImageManagerGlyph, so
    // the new image has to be set last.
    setImageList(nullptr);
    setImageListDisabled(nullptr);
    setImageManager(nullptr);
    setGlyphImage(value);
}

void TvekSpeedButton::setImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    if (FImageList || FImageListDisabled)
        BuildImageListGlyph();
}

void TvekSpeedButton::setImageIndexDisabled(int value)
{
    if (value == FImageIndexDisabled)
        return;
    FImageIndexDisabled = value;
    if (FImageList || FImageListDisabled)
        BuildImageListGlyph();
}

void TvekSpeedButton::setImageList(ImageList *value)
{
    if (value == FImageList)
        return;
    // The link is moved off the old list first, so that list's later changes no longer rebuild
    // this glyph. freeNotification below is what lets notification() drop a list that is
    // destroyed.
    FImageChangeLink->unregister();
    FImageList = value;
    if (value) {
        FImageChangeLink->registerWith(value);
        freeNotification(value);
    }
    BuildImageListGlyph();
}

void TvekSpeedButton::setImageListDisabled(ImageList *value)
{
    if (value == FImageListDisabled)
        return;
    FImageDisabledChangeLink->unregister();
    FImageListDisabled = value;
    if (value) {
        FImageDisabledChangeLink->registerWith(value);
        freeNotification(value);
    }
    BuildImageListGlyph();
}

void TvekSpeedButton::setImageManager(TImageManager *value)
{
    if (value == FImageManager)
        return;
    FImageManager = value;
    if (value)
        freeNotification(value);
    BuildImageManagerGlyph();
}

void TvekSpeedButton::setImageName(const QString &value)
{
    if (value == FImageName)
        return;
    FImageName = value;
    if (FImageManager)
        BuildImageManagerGlyph();
}

void TvekSpeedButton::setImageNameDisabled(const QString &value)
{
    if (value == FImageNameDisabled)
        return;
    FImageNameDisabled = value;
    if (FImageManager)
        BuildImageManagerGlyph();
}

void TvekSpeedButton::setNumGlyphs(int value)
{
    value = qBound(1, value, 4);
    if (value == FNumGlyphs)
        return;
    FNumGlyphs = value;
    updateIcon();
}

void TvekSpeedButton::setTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    // The tool button's background role is the button colour.
    setAutoFillBackground(!value);
    update();
}

void TvekSpeedButton::BuildImageListGlyph(ImageList *)
{
    if (isDestroying())
        return;
    // The present glyph stays as it is, so removing the list or setting a negative index does not
    // blank the button.
    if (FImageIndex < 0 || !FImageList)
        return;
    const QSize frame = FImageList->imageSize();
    const int width = FImageIndexDisabled >= 0 ? 2 * frame.width() : frame.width();
    // The glyph has as many pixels as the list's images have for the screen.
    const qreal ratio = FImageList->image(FImageIndex).isNull() ? 1.0 : FImageList->image(FImageIndex).devicePixelRatio();
    // Sizes and drawing positions are in logical units, the image in pixels. For 16 x 16 images at
    // ratio 2 with a disabled image, width is 32, the strip is 64 x 32 pixels, and the second
    // image is drawn at x 16, which is pixel 32. NumGlyphs must be 2 for updateIcon to split it
    // there.
    QImage g((QSizeF(width, frame.height()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    g.setDevicePixelRatio(ratio);
    if (!g.isNull()) {
        g.fill(Qt::transparent);
        QPainter painter(&g);
        FImageList->draw(painter, QPoint(0, 0), FImageIndex);
        if (FImageIndexDisabled >= 0) {
            const ImageList *source = FImageListDisabled ? FImageListDisabled : FImageList;
            source->draw(painter, QPoint(frame.width(), 0), FImageIndexDisabled);
        }
    }
    setGlyphImage(g);
}

void TvekSpeedButton::BuildImageManagerGlyph()
{
    if (isDestroying())
        return;
    setGlyphImage(QImage());
    if (FImageName.isEmpty() || !FImageManager)
        return;
    // The entries belong to the manager and die at its next load, so these pointers are used only
    // within this call.
    const TImageInfo *enabled = FImageManager->FindImage(FImageName);
    const TImageInfo *disabled = FImageManager->FindImage(FImageNameDisabled);
    if (!enabled)
        return;
    const QImage &e = enabled->Bitmap;
    const int width = e.width() + (disabled ? disabled->Bitmap.width() : 0);
    // The enabled picture sets the height, and a taller disabled one is cut off. updateIcon splits
    // the strip evenly, so the two pictures match their frames only when equally wide: 16 and 16
    // split at 16, but 16 and 24 split at 20.
    QImage g(width, e.height(), QImage::Format_ARGB32_Premultiplied);
    if (!g.isNull()) {
        g.fill(Qt::transparent);
        QPainter painter(&g);
        painter.drawImage(QPoint(0, 0), e);
        if (disabled)
            painter.drawImage(QPoint(e.width(), 0), disabled->Bitmap);
    }
    setGlyphImage(g);
}

bool TvekSpeedButton::isPropertyStored(const char *name) const
{
    // A glyph built from a source is built again, not stored.
    if (qstrcmp(name, "Glyph") == 0)
        return !FImageList && !FImageManager;
    return TvekUAControl<QToolButton>::isPropertyStored(name);
}

void TvekSpeedButton::notification(QObject *component, ComponentOperation operation)
{
    TvekUAControl<QToolButton>::notification(component, operation);
    if (operation != ComponentOperation::Remove)
        return;
    // Separate tests, because one list may serve as both sources and must then be dropped from
    // both.
    if (component == FImageList)
        setImageList(nullptr);
    if (component == FImageListDisabled)
        setImageListDisabled(nullptr);
    // Assigned directly, not through setImageManager, which would empty the glyph; the last
    // picture stays when its manager is destroyed.
    if (component == FImageManager)
        FImageManager = nullptr;
}

void TvekSpeedButton::enabledChangeAccepted()
{
    if (FImageList || FImageListDisabled)
        BuildImageListGlyph();
}

void TvekSpeedButton::enterEvent(QEnterEvent *event)
{
    TvekUAControl<QToolButton>::enterEvent(event);
    Q_EMIT OnMouseEnter(this);
}

void TvekSpeedButton::leaveEvent(QEvent *event)
{
    TvekUAControl<QToolButton>::leaveEvent(event);
    Q_EMIT OnMouseLeave(this);
}

void TvekSpeedButton::setGlyphImage(const QImage &image)
{
    FGlyph = image;
    updateIcon();
}

void TvekSpeedButton::updateIcon()
{
    // Whole pixels per frame: a strip 50 wide with 3 frames gives 16 each and leaves the last 2
    // columns unused. A strip narrower than the frame count gives 0 and clears the icon.
    const int frameWidth = FGlyph.width() / FNumGlyphs;
    if (frameWidth <= 0 || FGlyph.height() <= 0) {
        setIcon(QIcon());
        return;
    }
    const QSize frame(frameWidth, FGlyph.height());
    const qreal ratio = FGlyph.devicePixelRatio();
    auto frameAt = [&](int x) {
        QImage image = FGlyph.copy(QRect(QPoint(x, 0), frame));
        image.setDevicePixelRatio(ratio);
        return QPixmap::fromImage(image);
    };
    QIcon icon;
    icon.addPixmap(frameAt(0), QIcon::Normal);
    // With a single frame, QIcon derives the disabled look from the normal pixmap.
    if (FNumGlyphs >= 2)
        icon.addPixmap(frameAt(frameWidth), QIcon::Disabled);
    setIcon(icon);
    // The frames are drawn at their own size, as the glyph gives them.
    setIconSize((QSizeF(frame) / ratio).toSize());
}

// ---- TvekPageControl

TvekPageControl::TvekPageControl(QWidget *parent)
    : TvekUAControl<QTabWidget>(parent)
{
    // The tab widget's own page stack, its first child; pages are laid out inside it.
    FStack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(FStack);
    FStack->installEventFilter(this);
}

void TvekPageControl::setNoTabBorder(bool value)
{
    if (value == FNoTabBorder)
        return;
    FNoTabBorder = value;
    if (!isLoading())
        update();
}

bool TvekPageControl::CanShowTab(int index) const
{
    const QWidget *page = widget(index);
    // An index out of range has no page and gives false. The page's own flag is read, so disabling
    // the whole control does not rule out every page.
    return page && ownEnabled(page);
}

// When no page qualifies, the current one stays.
void TvekPageControl::ActivateFirstVisiblePage()
{
    for (int i = 0; i < count(); ++i) {
        if (CanShowTab(i) && isTabVisible(i)) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TvekPageControl::loaded()
{
    TvekUAControl<QTabWidget>::loaded();
    if (!isDesigning())
        ActivateFirstVisiblePage();
}

void TvekPageControl::adjustDisplayRect()
{
    if (pagesCoverControl()) {
        // In document mode, with its bar hidden, the tab widget lays its pages out over the
        // whole control itself: its layout and this one agree, so the pages are not moved
        // and moved back, and drawn whole again, each time it lays them out.
        if (!documentMode()) {
            // Remembers that the mode was switched here, so leaving the covering state does not
            // undo document mode chosen by the program. FTabBarHidden does the same for the bar.
            FDocumentModeSet = true;
            setDocumentMode(true);
        }
        if (!tabBar()->isHidden()) {
            FTabBarHidden = true;
            tabBar()->hide();
        }
        // Moving the stack raises Move and Resize events, which eventFilter answers by calling
        // this method again; the comparison ends that recursion.
        if (FStack->geometry() != rect())
            FStack->setGeometry(rect());
        return;
    }
    if (FDocumentModeSet) {
        FDocumentModeSet = false;
        setDocumentMode(false);
    }
    if (FTabBarHidden) {
        // Showing the bar again makes the tab widget lay its pages out around it.
        FTabBarHidden = false;
        tabBar()->show();
    }
}

bool TvekPageControl::eventFilter(QObject *watched, QEvent *event)
{
    // The tab widget places its page stack from many places; correct it wherever it lands.
    if (watched == FStack && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && pagesCoverControl())
        adjustDisplayRect();
    return TvekUAControl<QTabWidget>::eventFilter(watched, event);
}

void TvekPageControl::resizeEvent(QResizeEvent *event)
{
    TvekUAControl<QTabWidget>::resizeEvent(event);
    // The base class has just placed the pages inside the frame, so the correction must follow it.
    adjustDisplayRect();
}

void TvekPageControl::showEvent(QShowEvent *event)
{
    TvekUAControl<QTabWidget>::showEvent(event);
    adjustDisplayRect();
}

void TvekPageControl::paintEvent(QPaintEvent *event)
{
    // The pages lie over the whole control: no frame shows around or through them.
    if (pagesCoverControl())
        return;
    TvekUAControl<QTabWidget>::paintEvent(event);
}

void TvekPageControl::keyPressEvent(QKeyEvent *event)
{
    // Without tabs only the program changes pages; Ctrl+Tab and the like pass to the parent.
    if (pagesCoverControl()) {
        // Key events arrive accepted; without this the key would stop here and not reach the
        // parent.
        event->ignore();
        return;
    }
    TvekUAControl<QTabWidget>::keyPressEvent(event);
}
