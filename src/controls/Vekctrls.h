// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/Component.h"
#include "widgets/ImageList.h"
#include "controls/ImageManager.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <initializer_list>
#include <memory>

class QStackedWidget;

// Access-aware controls. A control carries a user-access definition: an access code and the
// rights it is subject to. The host application tells through the UAGetRights hook which
// rights the current user holds for a code; the definition turns them into the control's
// enabled (or read-only) state and visibility, and tells the control's form when it has
// switched something on.
//
// The form of a control is a top-level widget (QWidget::isWindow()): either the control's
// component owner (its Qt parent unless setOwner() says otherwise) or, for a control with a
// window of its own, the component owner of its parent widget.

// One access right; the value is its bit number in a TvekUARights set.
enum TvekUARight : quint8 {
    uaNone,
    uaVisible,
    uaNVisible,
    uaEdit,
    uaNEdit,
    uaCreate,
    uaNCreate,
    uaDelete,
    uaNDelete,
    uaExecute,
    uaNExecute,
};

// A set of access rights in 16 bits, bit n standing for the right n.
class TvekUARights
{
public:
    constexpr TvekUARights() = default;
    constexpr TvekUARights(std::initializer_list<TvekUARight> rights)
    {
        for (TvekUARight r : rights)
            m_bits |= quint16(1u << r);
    }
    static constexpr TvekUARights fromInt(quint16 bits)
    {
        TvekUARights s;
        s.m_bits = bits;
        return s;
    }
    constexpr quint16 toInt() const { return m_bits; }

    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool contains(TvekUARight r) const { return m_bits & (1u << r); }

    constexpr TvekUARights operator|(TvekUARights other) const { return fromInt(m_bits | other.m_bits); }
    constexpr TvekUARights operator&(TvekUARights other) const { return fromInt(m_bits & other.m_bits); }
    constexpr TvekUARights operator-(TvekUARights other) const { return fromInt(m_bits & ~other.m_bits); }
    constexpr bool operator==(const TvekUARights &) const = default;

    // The set as a stored form writes it: the names of its rights, e.g. "[uaVisible,uaEdit]".
    QString toString() const;

private:
    quint16 m_bits = 0;
};

// The ten rights other than uaNone: the default of every AccessRights and the mask applied
// to each value written there.
inline constexpr TvekUARights AllUARights = TvekUARights::fromInt(2046);

// The rights the current user holds for an access code.
using TvekUAGetRightsFunc = TvekUARights (*)(int code);

// Assigned by a host that wants access control; while it is empty nothing is restricted.
extern TvekUAGetRightsFunc UAGetRights;

// The access notice, sent to a control (UAN_REFRESH) or posted to a form (UAN_GRANTED).
inline constexpr int WM_UANOTIFY = 1743;
// Evaluate the receiving control's access again now.
inline constexpr int UAN_REFRESH = 1;
// The control in lParam has just been made editable, enabled or visible by its access.
inline constexpr int UAN_GRANTED = 2;

// The event of type WM_UANOTIFY with its kind (wParam) and argument (lParam).
class TvekUANotifyEvent : public QEvent
{
public:
    TvekUANotifyEvent(qintptr wParam, qintptr lParam = 0);
    // A UAN_GRANTED notice about control, which lParam then carries.
    TvekUANotifyEvent(qintptr wParam, QObject *control);

    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }
    // The control a UAN_GRANTED notice is about; null once that control has been destroyed.
    QObject *control() const { return m_control.data(); }

private:
    qintptr m_wParam;
    qintptr m_lParam;
    QPointer<QObject> m_control;
};

// A user-access definition. Its owner (the Qt parent given to the constructor) is the control
// it governs; it is freed with that control. Writes to Code and AccessRights are stored but not
// evaluated while the owner is loading, being destroyed or designed.
class TvekUADef : public QObject, public Component
{
    Q_OBJECT
    Q_PROPERTY(TvekUARights AccessRights READ accessRights WRITE setAccessRights)
    Q_PROPERTY(int Code READ code WRITE setCode)

public:
    // Throws AppException "Null access object" when owner is null.
    explicit TvekUADef(QObject *owner);

    // The rights the owner is subject to; a write is masked with AllUARights and then
    // re-evaluates the access like a refresh request.
    TvekUARights accessRights() const { return FAccessRights; }
    void setAccessRights(TvekUARights value);

    // The access code; 0 leaves the owner out of access control. Writing a negative value
    // stores nothing and is a refresh request: the rights are obtained and applied again.
    int code() const { return FCode; }
    void setCode(int value);

    // The rights last obtained for Code; empty means unrestricted.
    TvekUARights grantedRights() const { return FGrantedRights; }

    // Whether the owner may be enabled (or edited), judged by the rights last obtained.
    bool IsAccessEnabled() const;
    // Whether the owner may be visible, judged by the rights last obtained.
    bool IsAccessVisible() const;

    // Obtains the granted rights through UAGetRights and applies them to the owner.
    virtual void UpdateAccess();
    // Each applies one aspect to the owner and returns true only when it switched it on.
    virtual bool ApplyEditAccess() = 0;
    virtual bool ApplyEnabledAccess() = 0;
    virtual bool ApplyVisibleAccess() = 0;

    // The form that receives the UAN_GRANTED notice about the owner, if there is one.
    bool FindOwnerForm(QWidget *&form) const;
    // Posts UAN_GRANTED with the owner to the owner's form; nothing when there is no form.
    void NotifyOwnerForm();

    // From another definition: takes its AccessRights as they are, then writes its Code, so
    // that the access is evaluated only when the code differs. Other sources throw.
    void assign(const QObject *source) override;
    // A definition stored on its own re-evaluates after loading when its code is positive.
    void loaded() override;
    // AccessRights is stored only when it differs from AllUARights, Code only when positive.
    bool isPropertyStored(const char *name) const override;

private:
    TvekUARights FAccessRights = AllUARights;
    int FCode = 0;
    TvekUARights FGrantedRights;
    bool FForceUpdate = false;
};

// The definition of an owner that is a widget. Edit boxes (QLineEdit, QTextEdit,
// QPlainTextEdit, QAbstractSpinBox and their subclasses) are governed through read-only,
// never disabled; every other widget through its enabled state; every owner through its
// visibility. An owner that is no widget is left alone.
class TvekUADefControl : public TvekUADef
{
    Q_OBJECT
public:
    explicit TvekUADefControl(QObject *owner);

    bool ApplyEditAccess() override;
    bool ApplyEnabledAccess() override;
    bool ApplyVisibleAccess() override;
};

// The part of every access-aware control that does not depend on its Qt base class: the owned
// definition FUADef and the AccessCode and AccessRights properties. TvekUAControl wires it into
// the widget; a new control derives from TvekUAControl<QtBase> and declares the two properties.
class TvekUAHost : public Component
{
public:
    int accessCode() const { return FUADef->code(); }
    void setAccessCode(int value) { FUADef->setCode(value); }
    TvekUARights accessRights() const { return FUADef->accessRights(); }
    void setAccessRights(TvekUARights value) { FUADef->setAccessRights(value); }

    TvekUADefControl *uaDef() const { return FUADef; }

    // False for a control drawn inside its parent without a window of its own (a speed button):
    // its form is then looked up through its own owner only.
    virtual bool isWindowedControl() const { return true; }

protected:
    explicit TvekUAHost(QWidget *self);

    // Handles a WM_UANOTIFY event sent to the control: UAN_REFRESH re-evaluates, any other
    // kind is ignored.
    void uaNotify(QEvent *event);

    TvekUADefControl *FUADef;
};

// Makes the Qt widget class Base access-aware: the control refuses to become enabled while its
// access denies it, refuses to be shown while its visibility is denied (it stays hidden) and
// re-evaluates its access on a UAN_REFRESH notice. A control that adds work to an accepted
// change of the enabled state overrides enabledChangeAccepted().
template<class Base>
class TvekUAControl : public Base, public TvekUAHost
{
public:
    explicit TvekUAControl(QWidget *parent = nullptr)
        : Base(parent)
        , TvekUAHost(this)
    {
    }
    ~TvekUAControl() override { markDestroying(); }

    void setVisible(bool visible) override
    {
        if (visible && Base::isHidden() && !FUADef->IsAccessVisible()) {
            Base::setVisible(false);
            return;
        }
        Base::setVisible(visible);
    }

protected:
    // Called after the base class has handled an accepted change of the enabled state.
    virtual void enabledChangeAccepted() {}

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            // Disabling raises another EnabledChange, which takes the accepting branch.
            if (Base::isEnabled() && !FUADef->IsAccessEnabled()) {
                Base::setEnabled(false);
                return;
            }
            Base::changeEvent(event);
            enabledChangeAccepted();
            return;
        }
        Base::changeEvent(event);
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Type(WM_UANOTIFY)) {
            uaNotify(event);
            return true;
        }
        return Base::event(event);
    }
};

// A tool button that builds its own glyph, either from image lists (an enabled image and an
// optional disabled image, possibly from a second list) or from an image manager by image
// names. The glyph holds NumGlyphs frames of equal width side by side: the first is shown
// while the button is enabled, the second while it is disabled.
// Form set-up (QToolButton promoted in Designer): the image properties, NumGlyphs, AccessCode
// and AccessRights are set by the form's code once the lists exist.
class TvekSpeedButton : public TvekUAControl<QToolButton>
{
    Q_OBJECT
    Q_PROPERTY(int AccessCode READ accessCode WRITE setAccessCode)
    Q_PROPERTY(TvekUARights AccessRights READ accessRights WRITE setAccessRights)
    Q_PROPERTY(QImage Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int ImageIndex READ imageIndex WRITE setImageIndex)
    Q_PROPERTY(int ImageIndexDisabled READ imageIndexDisabled WRITE setImageIndexDisabled)
    Q_PROPERTY(ImageList *ImageList READ imageList WRITE setImageList)
    Q_PROPERTY(ImageList *ImageListDisabled READ imageListDisabled WRITE setImageListDisabled)
    Q_PROPERTY(TImageManager *ImageManager READ imageManager WRITE setImageManager)
    Q_PROPERTY(QString ImageName READ imageName WRITE setImageName)
    Q_PROPERTY(QString ImageNameDisabled READ imageNameDisabled WRITE setImageNameDisabled)
    Q_PROPERTY(int NumGlyphs READ numGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)

public:
    explicit TvekSpeedButton(QWidget *parent = nullptr);
    ~TvekSpeedButton() override;

    // The glyph bitmap. Writing it detaches ImageList, ImageListDisabled and ImageManager,
    // then copies the image.
    QImage glyph() const { return FGlyph; }
    void setGlyph(const QImage &value);

    // Index of the enabled image in ImageList; negative means none.
    int imageIndex() const { return FImageIndex; }
    void setImageIndex(int value);
    // Index of the disabled image, in ImageListDisabled when that is set, else in ImageList;
    // negative means none and gives a glyph of one image.
    int imageIndexDisabled() const { return FImageIndexDisabled; }
    void setImageIndexDisabled(int value);

    // Referenced, not owned; a list that is destroyed is dropped. Every change of the list's
    // images rebuilds the glyph.
    ImageList *imageList() const { return FImageList; }
    void setImageList(ImageList *value);
    // The optional source of the disabled image; its images are placed at the frame size of
    // ImageList whatever their own size.
    ImageList *imageListDisabled() const { return FImageListDisabled; }
    void setImageListDisabled(ImageList *value);

    // Referenced, not owned; a manager that is destroyed is dropped. A later reload of the
    // manager does not rebuild the glyph.
    TImageManager *imageManager() const { return FImageManager; }
    void setImageManager(TImageManager *value);
    // Names of the enabled and disabled pictures in ImageManager; a change of letter case is
    // a change.
    QString imageName() const { return FImageName; }
    void setImageName(const QString &value);
    QString imageNameDisabled() const { return FImageNameDisabled; }
    void setImageNameDisabled(const QString &value);

    // How many frames the glyph holds, 1 to 4 (other values are brought into that range); the
    // button never changes it itself. Frames beyond the second are not shown.
    int numGlyphs() const { return FNumGlyphs; }
    void setNumGlyphs(int value);

    // When false the button fills its area with the button colour before drawing itself.
    bool transparent() const { return FTransparent; }
    void setTransparent(bool value);

    // Rebuilds the glyph from ImageList and ImageListDisabled; nothing while ImageIndex is
    // negative or ImageList is none. sender is the list that changed and is not used.
    void BuildImageListGlyph(ImageList *sender = nullptr);
    // Rebuilds the glyph from ImageManager; the glyph is emptied first and stays empty when
    // ImageName is empty or not found.
    void BuildImageManagerGlyph();

    bool isWindowedControl() const override { return false; }
    // Glyph is stored only when neither ImageList nor ImageManager is assigned.
    bool isPropertyStored(const char *name) const override;

Q_SIGNALS:
    // After the button's own hover handling, with the button as sender.
    void OnMouseEnter(QObject *sender);
    void OnMouseLeave(QObject *sender);

protected:
    void notification(QObject *component, ComponentOperation operation) override;
    void enabledChangeAccepted() override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setGlyphImage(const QImage &image);
    void updateIcon();

    QImage FGlyph;
    ImageList *FImageList = nullptr;
    std::unique_ptr<ImageChangeLink> FImageChangeLink;
    ImageList *FImageListDisabled = nullptr;
    std::unique_ptr<ImageChangeLink> FImageDisabledChangeLink;
    int FImageIndex = -1;
    int FImageIndexDisabled = -1;
    TImageManager *FImageManager = nullptr;
    QString FImageName;
    QString FImageNameDisabled;
    int FNumGlyphs = 1;
    bool FTransparent = true;
};

// A tab widget whose pages can cover the whole control (NoTabBorder), hiding tabs and frame,
// so that only the program changes pages. At the end of loading at run time the first page
// that is enabled and has a visible tab becomes current.
// Form set-up (QTabWidget promoted in Designer): NoTabBorder true, AccessCode 0, AccessRights AllUARights.
class TvekPageControl : public TvekUAControl<QTabWidget>
{
    Q_OBJECT
    Q_PROPERTY(int AccessCode READ accessCode WRITE setAccessCode)
    Q_PROPERTY(TvekUARights AccessRights READ accessRights WRITE setAccessRights)
    Q_PROPERTY(bool NoTabBorder READ noTabBorder WRITE setNoTabBorder)

public:
    explicit TvekPageControl(QWidget *parent = nullptr);

    // Pages cover the whole control outside design mode; a change repaints the control and
    // the pages take the new area when the control next lays them out (on a resize, say).
    bool noTabBorder() const { return FNoTabBorder; }
    void setNoTabBorder(bool value);

    // Whether page index may be shown: the page itself is enabled.
    virtual bool CanShowTab(int index) const;
    // Makes the first page current that CanShowTab allows and whose tab is visible.
    virtual void ActivateFirstVisiblePage();

    void loaded() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool pagesCoverControl() const { return FNoTabBorder && !isDesigning(); }
    // Runs after the tab widget has laid out its tabs and pages.
    void adjustDisplayRect();

    bool FNoTabBorder = false;
    QStackedWidget *FStack = nullptr;
    bool FTabBarHidden = false;
    bool FDocumentModeSet = false; // document mode was set here, for pages that cover the control
};
