// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>
#include <QHash>
#include <QMetaObject>
#include <QObject>

// The component model our in-house controls are written against: a component state,
// a Loaded step once the owning form has been built, per-property storage rules and
// free notification. Any QObject can carry a state; classes of our own add the
// Component mixin next to their Qt base class to take part in Loaded and notification.

enum class ComponentStateFlag : unsigned {
    Loading = 0x1,    // the owning form is still being built; properties are being set
    Destroying = 0x2, // the destructor has started
    Designing = 0x4,  // the component sits on a form that a design host is editing
};
Q_DECLARE_FLAGS(ComponentState, ComponentStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ComponentState)

// The state of any object; plain Qt objects that were never marked have an empty state.
ComponentState componentState(const QObject *object);
void setComponentState(QObject *object, ComponentState state);
void includeComponentState(QObject *object, ComponentState flags);
void excludeComponentState(QObject *object, ComponentState flags);

// Marks root and all its descendants as being edited by a design host (or not).
void setDesigning(QObject *root, bool designing);

// A component created on a parent that is loading or being designed takes on that state;
// constructors of our components call this once their Qt base is built, so that controls
// a form builder creates inside a loading form are loading too.
void inheritComponentState(QObject *object);

// The component owner of any object: a Component's owner(), the Qt parent of anything else.
QObject *componentOwner(const QObject *object);

enum class ComponentOperation { Insert, Remove };

class Component
{
public:
    // self is the QObject this mixin belongs to (usually `this` of the derived class).
    explicit Component(QObject *self);
    virtual ~Component();

    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    QObject *componentObject() const { return m_self; }
    ComponentState componentState() const { return ::componentState(m_self); }
    bool isLoading() const { return componentState().testFlag(ComponentStateFlag::Loading); }
    bool isDestroying() const { return componentState().testFlag(ComponentStateFlag::Destroying); }
    bool isDesigning() const { return componentState().testFlag(ComponentStateFlag::Designing); }

    // The component that owns this one (the form for controls placed on it); the Qt parent
    // unless set otherwise.
    QObject *owner() const;
    void setOwner(QObject *owner);

    // Asks to be told through notification(other, Remove) when other is destroyed.
    void freeNotification(QObject *other);
    void removeFreeNotification(QObject *other);

    // Whether a property of this component is written when the component is stored.
    virtual bool isPropertyStored(const char *name) const;

    // Called once all stored properties are set; clears the Loading state.
    virtual void loaded();

    // Copies the state of source; this default accepts no source and throws AppException.
    virtual void assign(const QObject *source);

    // A sub-component is a part of its owner (an access definition inside its control): it is
    // never built from a stored form on its own, so finishLoading runs no loaded() for it.
    bool isSubComponent() const { return m_subComponent; }
    void setSubComponent(bool value) { m_subComponent = value; }

protected:
    virtual void notification(QObject *component, ComponentOperation operation);

    // Derived destructors call this first, so that callbacks during destruction see it.
    void markDestroying();

private:
    QObject *m_self;
    QObject *m_owner = nullptr;
    bool m_ownerSet = false;
    bool m_subComponent = false;
    QHash<QObject *, QMetaObject::Connection> m_freeNotifications;
};

// Marks root and every descendant as loading; the form builder calls this before it sets
// stored properties, then finishLoading when it is done.
void beginLoading(QObject *root);

// Runs loaded() on every Component among root and its descendants, parents before
// children, sub-components excepted, and clears the Loading state of every object.
void finishLoading(QObject *root);

// Whether a form writer stores property name of object: the property exists, its Q_PROPERTY
// STORED flag is set and, for a Component, isPropertyStored(name) agrees.
bool isStoredProperty(const QObject *object, const char *name);
