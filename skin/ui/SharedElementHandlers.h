// Parser handlers that forward an element's start or end to a member of an element set they all share.
#pragma once

#include "skin/document/CSkinParser.h"

#include <memory>
#include <utility>

namespace Zindel::SkinEngine
{

// The set lives as long as the last handler that holds it.
template <class TElements>
class TSharedStartHandler : public TStartHandler
{
public:
    using TMember = bool (TElements::*)(const Containers::IConstNamedAttributes&);

    TSharedStartHandler(std::shared_ptr<TElements> elements, TMember member)
        : m_elements(std::move(elements)), m_member(member)
    {
    }
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        return ((*m_elements).*m_member)(attributes);
    }

private:
    std::shared_ptr<TElements> m_elements;
    TMember m_member;
};

template <class TElements>
class TSharedEndHandler : public TEndHandler
{
public:
    using TMember = bool (TElements::*)();

    TSharedEndHandler(std::shared_ptr<TElements> elements, TMember member)
        : m_elements(std::move(elements)), m_member(member)
    {
    }
    bool Execute() override { return ((*m_elements).*m_member)(); }

private:
    std::shared_ptr<TElements> m_elements;
    TMember m_member;
};

} // namespace Zindel::SkinEngine
