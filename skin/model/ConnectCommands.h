// Commands that connect an object to another one named by id, looked up when the command runs.
#pragma once

#include "core/events/TReturnCommand.h"
#include "skin/model/TypedObjects.h"

#include <functional>
#include <string>

namespace Zindel::SkinEngine
{

// The common part: where to look, whom to connect, and a copy of the id taken at construction.
// Execute looks the id up as an Object (logging a missing id or a wrong type through the dictionary's
// log) and hands what it found to the setter; the setter is not called when nothing was found.
template <class Target, class Object, class Setter>
class TConnectByIdCommandBase : public Core::TIReturnCommand<bool>
{
public:
    // A null id counts as the empty id.
    TConnectByIdCommandBase(ISkinDynamicObjectsDictionary* dictionary, Target* target, Setter setter,
                            const char* id)
        : m_dictionary(dictionary), m_target(target), m_setter(setter), m_id(id != nullptr ? id : "")
    {
    }

    bool Execute() override
    {
        Object* object = GetTypedObject<Object>(*m_dictionary, m_id.c_str(), true);
        if (object == nullptr)
        {
            return false;
        }
        Call(*object);
        return true;
    }

protected:
    virtual void Call(Object& object) = 0;

    ISkinDynamicObjectsDictionary* m_dictionary;
    Target* m_target;
    Setter m_setter;
    std::string m_id;
};

// The setter takes the object by pointer. Its result, when it has one (R), is ignored.
template <class Target, class Object, class R = void>
class TConnectCommand final : public TConnectByIdCommandBase<Target, Object, R (Target::*)(Object*)>
{
public:
    TConnectCommand(ISkinDynamicObjectsDictionary* dictionary, Target* target, R (Target::*setter)(Object*),
                    const char* id)
        : TConnectByIdCommandBase<Target, Object, R (Target::*)(Object*)>(dictionary, target, setter, id)
    {
    }

private:
    void Call(Object& object) override { std::invoke(this->m_setter, *this->m_target, &object); }
};

// The setter takes the object by reference.
template <class Target, class Object, class R = void>
class TConnectByRefCommand final : public TConnectByIdCommandBase<Target, Object, R (Target::*)(Object&)>
{
public:
    TConnectByRefCommand(ISkinDynamicObjectsDictionary* dictionary, Target* target,
                         R (Target::*setter)(Object&), const char* id)
        : TConnectByIdCommandBase<Target, Object, R (Target::*)(Object&)>(dictionary, target, setter, id)
    {
    }

private:
    void Call(Object& object) override { std::invoke(this->m_setter, *this->m_target, object); }
};

// The setter also learns the id under which the object was found; the text is the command's own copy,
// which dies with the command, so a setter that keeps the name copies it.
template <class Target, class Object, class R = void>
class TConnectByRefWithIdCommand final
    : public TConnectByIdCommandBase<Target, Object, R (Target::*)(const char*, Object&)>
{
public:
    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary* dictionary, Target* target,
                               R (Target::*setter)(const char*, Object&), const char* id)
        : TConnectByIdCommandBase<Target, Object, R (Target::*)(const char*, Object&)>(dictionary, target,
                                                                                       setter, id)
    {
    }

private:
    void Call(Object& object) override
    {
        std::invoke(this->m_setter, *this->m_target, this->m_id.c_str(), object);
    }
};

} // namespace Zindel::SkinEngine
