// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Component.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QVariant>

namespace {

// Keeps each object's component state as an integer in a dynamic property of the object itself, so
// plain Qt objects can carry one and the mixin's queries read the same value through m_self.
// Changes to a whole tree first list the objects and then update them one by one. A form goes
// through beginLoading, the setting of its properties, then finishLoading, which calls loaded() on
// its components.
constexpr char StateProperty[] = "_q_componentState";

// Lists root before its descendants, depth first. Callers walk this snapshot: children added
// meanwhile are not visited, and no listed object may be deleted until the walk ends.
void collect(QObject *root, QList<QObject *> &out)
{
    out.append(root);
    for (QObject *child : root->children())
        collect(child, out);
}

} // namespace

ComponentState componentState(const QObject *object)
{
    // The state is a dynamic property, which most objects never get: asking for a property
    // by name first searches every property the object's classes declare.
    if (!object || !object->dynamicPropertyNames().contains(StateProperty))
        return {};
    const QVariant v = object->property(StateProperty);
    return v.isValid() ? ComponentState::fromInt(v.toInt()) : ComponentState();
}

void setComponentState(QObject *object, ComponentState state)
{
    // Every object starts with an empty state, and a state is stored only when it changes:
    // marking a whole form then leaves its plain Qt objects as they were (setting a property
    // gives an object storage of its own and sends it an event).
    if (object && componentState(object) != state)
        object->setProperty(StateProperty, state.toInt());
}

void includeComponentState(QObject *object, ComponentState flags)
{
    setComponentState(object, componentState(object) | flags);
}

void excludeComponentState(QObject *object, ComponentState flags)
{
    setComponentState(object, componentState(object) & ~flags);
}

void setDesigning(QObject *root, bool designing)
{
    QList<QObject *> all;
    collect(root, all);
    for (QObject *o : all) {
        if (designing)
            includeComponentState(o, ComponentStateFlag::Designing);
        else
            excludeComponentState(o, ComponentStateFlag::Designing);
    }
}

void inheritComponentState(QObject *object)
{
    // The mask keeps Destroying from spreading: a parent state of 0x7 gives the child 0x5.
    if (object && object->parent())
        includeComponentState(object, componentState(object->parent())
                                          & (ComponentStateFlag::Loading | ComponentStateFlag::Designing));
}

QObject *componentOwner(const QObject *object)
{
    if (!object)
        return nullptr;
    if (const auto *c = dynamic_cast<const Component *>(object))
        return c->owner();
    return object->parent();
}

Component::Component(QObject *self)
    : m_self(self)
{
}

// The connections have m_self as their context. Where the Qt base is listed before the mixin, it
// outlives the mixin, so a connection left in place could still run a lambda whose captured this
// is gone.
Component::~Component()
{
    // Derived parts are gone: no notification may reach this object any more.
    for (const QMetaObject::Connection &c : std::as_const(m_freeNotifications))
        QObject::disconnect(c);
}

QObject *Component::owner() const
{
    // The flag tells an owner set to null from one never set: after setOwner(nullptr) the result
    // is null, not the Qt parent.
    return m_ownerSet ? m_owner : m_self->parent();
}

void Component::setOwner(QObject *owner)
{
    m_owner = owner;
    m_ownerSet = true;
}

void Component::freeNotification(QObject *other)
{
    if (!other || other == m_self || m_freeNotifications.contains(other))
        return;
    // destroyed comes from the QObject destructor, when other's derived parts are already gone, so
    // notification() may compare the pointer but not cast or use it. The entry goes first, since a
    // later object may reuse the address.
    m_freeNotifications.insert(other, QObject::connect(other, &QObject::destroyed, m_self, [this, other] {
        m_freeNotifications.remove(other);
        if (!isDestroying())
            notification(other, ComponentOperation::Remove);
    }));
}

void Component::removeFreeNotification(QObject *other)
{
    const auto it = m_freeNotifications.find(other);
    if (it == m_freeNotifications.end())
        return;
    QObject::disconnect(*it);
    m_freeNotifications.erase(it);
}

bool Component::isPropertyStored(const char *) const
{
    return true;
}

// finishLoading leaves clearing the flag to this method, so an override must call it or the
// component stays Loading.
void Component::loaded()
{
    excludeComponentState(m_self, ComponentStateFlag::Loading);
}

void Component::assign(const QObject *source)
{
    throw AppException(QCoreApplication::translate("Component", "Cannot assign a %1 to a %2")
                           .arg(QLatin1StringView(source ? source->metaObject()->className() : "null object"),
                                QLatin1StringView(m_self->metaObject()->className())));
}

void Component::notification(QObject *, ComponentOperation)
{
}

void Component::markDestroying()
{
    includeComponentState(m_self, ComponentStateFlag::Destroying);
}

void beginLoading(QObject *root)
{
    QList<QObject *> all;
    collect(root, all);
    for (QObject *o : all)
        includeComponentState(o, ComponentStateFlag::Loading);
}

void finishLoading(QObject *root)
{
    QList<QObject *> all;
    collect(root, all);
    for (QObject *o : all) {
        auto *c = dynamic_cast<Component *>(o);
        // Parents come first, so during a parent's loaded() its children are normally still marked
        // Loading.
        if (c && !c->isSubComponent())
            c->loaded();
        else
            excludeComponentState(o, ComponentStateFlag::Loading);
    }
}

bool isStoredProperty(const QObject *object, const char *name)
{
    if (!object)
        return false;
    // Only declared properties have an index; dynamic ones, the component state among them, give
    // -1 and are not stored.
    const int index = object->metaObject()->indexOfProperty(name);
    if (index < 0 || !object->metaObject()->property(index).isStored())
        return false;
    const auto *c = dynamic_cast<const Component *>(object);
    return !c || c->isPropertyStored(name);
}
