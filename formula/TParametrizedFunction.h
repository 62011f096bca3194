// The parametrized formula: the built tree and, per kind of name, the placeholders that stand for it.
#pragma once

#include "core/containers/TStdConstValueIterator.h"
#include "core/string/CCharString.h"
#include "core/utilities/CCharStringHash.h"
#include "formula/TIParametrizedFunction.h"
#include "formula/TLocalFormulaBuilder.h"
#include "math/functions/CBinaryFunctionProxy.h"
#include "math/functions/CFunctionProxy.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zindel::Math
{

// Names in the order of their first registration, each with its placeholders; looked up by hash. The
// placeholders belong to the built formula, never to the table.
template <class P>
class TPlaceholderTable
{
public:
    using CEntries = std::vector<std::pair<Core::CCharString, std::vector<P*>>>;

    void Add(const char* name, P* placeholder)
    {
        const Core::CCharString key(name);
        const auto found = m_index.find(key);
        if (found != m_index.end())
        {
            m_entries[found->second].second.push_back(placeholder);
            return;
        }
        m_entries.emplace_back(key, std::vector<P*>{placeholder});
        try
        {
            m_index.emplace(key, m_entries.size() - 1);
        }
        catch (...)
        {
            m_entries.pop_back();
            throw;
        }
    }

    // The placeholders of the name; null when it has none.
    const std::vector<P*>* Find(const char* name) const
    {
        if (name == nullptr)
        {
            return nullptr;
        }
        const auto found = m_index.find(Core::CCharString(name));
        return found != m_index.end() ? &m_entries[found->second].second : nullptr;
    }

    Containers::TIConstValueIterator<const char*>* CreateIterator() const
    {
        return new Containers::TStdConstValueIterator<CEntries, Containers::TStdPairFirstValueAccess>(
            m_entries);
    }

private:
    CEntries m_entries;
    std::unordered_map<Core::CCharString, std::size_t, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_index;
};

template <class I>
class TParametrizedFunction : public virtual TIParametrizedFunction<I>
{
public:
    using CValuePlaceholder = typename TFormulaKind<I>::CValuePlaceholder;

    TParametrizedFunction() = default;
    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;

    const I* GetFunction() const override { return m_function.get(); }

    bool SetParam(const char* name, float value) override
    {
        const auto* placeholders = m_values.Find(name);
        if (placeholders == nullptr)
        {
            return false;
        }
        for (CValuePlaceholder* placeholder : *placeholders)
        {
            placeholder->SetValue(value);
        }
        return true;
    }

    bool SetCurveParam(const char* name, const IFunction& curve) override
    {
        return Retarget(m_curves, name, curve);
    }

    bool SetSurfaceParam(const char* name, const IBinaryFunction& surface) override
    {
        return Retarget(m_surfaces, name, surface);
    }

    Containers::TIConstValueIterator<const char*>* CreateParamsIterator() const override
    {
        return m_values.CreateIterator();
    }
    Containers::TIConstValueIterator<const char*>* CreateCurveParamsIterator() const override
    {
        return m_curves.CreateIterator();
    }
    Containers::TIConstValueIterator<const char*>* CreateSurfaceParamsIterator() const override
    {
        return m_surfaces.CreateIterator();
    }

    ~TParametrizedFunction() override = default;

    // Stores the built formula, freeing the one held before.
    void SetFunction(I* function) { m_function.reset(function); }

    // New placeholders, registered under the name and handed to the caller, who puts them into the
    // formula it builds. The empty name registers nothing and gives null.
    std::unique_ptr<CValuePlaceholder> AddValueParam(const char* name) { return Register(m_values, name); }
    std::unique_ptr<CFunctionProxy> AddCurveParam(const char* name) { return Register(m_curves, name); }
    std::unique_ptr<CBinaryFunctionProxy> AddSurfaceParam(const char* name)
    {
        return Register(m_surfaces, name);
    }

private:
    template <class P>
    static std::unique_ptr<P> Register(TPlaceholderTable<P>& table, const char* name)
    {
        if (name == nullptr || *name == '\0')
        {
            return nullptr;
        }
        auto placeholder = std::make_unique<P>();
        table.Add(name, placeholder.get());
        return placeholder;
    }

    // The first proxy owns one clone of the target and every other proxy of the name shares it; the
    // clone a first proxy owned before is freed as it takes the new one.
    template <class P, class T>
    static bool Retarget(const TPlaceholderTable<P>& table, const char* name, const T& target)
    {
        const auto* proxies = table.Find(name);
        if (proxies == nullptr)
        {
            return false;
        }
        const T* clone = target.Clone();
        bool first = true;
        for (P* proxy : *proxies)
        {
            proxy->SetFunction(clone, first ? 1 : 0);
            first = false;
        }
        return true;
    }

    TPlaceholderTable<CValuePlaceholder> m_values;
    TPlaceholderTable<CFunctionProxy> m_curves;
    TPlaceholderTable<CBinaryFunctionProxy> m_surfaces;
    std::unique_ptr<I> m_function;
};

} // namespace Zindel::Math
