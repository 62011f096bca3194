// The holder of a curve factory's current function.
#pragma once

#include "math/functions/IFunction.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

// Owns its function; empty after construction.
class CFunctionContainer
{
public:
    CFunctionContainer() = default;
    CFunctionContainer(const CFunctionContainer&) = delete;
    CFunctionContainer& operator=(const CFunctionContainer&) = delete;
    virtual ~CFunctionContainer() = default;

    const Math::IFunction* Get() const { return m_function.get(); }
    // Takes the new function and hands back the old one, so its owner may delete it outside a lock.
    std::unique_ptr<Math::IFunction> Exchange(std::unique_ptr<Math::IFunction> function)
    {
        m_function.swap(function);
        return function;
    }

private:
    std::unique_ptr<Math::IFunction> m_function;
};

} // namespace Zindel::Audio::Plugin
