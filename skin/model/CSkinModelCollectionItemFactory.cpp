// Building and removing the items of collections in a MODEL part.
#include "skin/model/CSkinModelCollectionItemFactory.h"

#include "core/log/CMemMessageLog.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ModelTransfer.h"

#include <algorithm>

namespace Zindel::SkinEngine
{

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& owner)
    : m_owner(&owner), m_model(owner.GetTimerProvider(), owner.GetThreadInvoker(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    CSkinModelCollectionItem::Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
    RemoveModelObjects(*m_owner, m_model);
    m_model.DisconnectAll();
}

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& model,
                                                                 std::unique_ptr<IParsedTemplate> content,
                                                                 const CSkinParser::CPublicState& publicState)
    : m_model(&model), m_content(std::move(content))
{
    publicState.Serialize(m_publicState);
}

void CSkinModelCollectionItemFactory::BeginResize(int delta)
{
    if (delta > 0)
    {
        m_items.resize(m_items.size() + static_cast<size_t>(delta));
    }
}

void CSkinModelCollectionItemFactory::EndResize(int delta)
{
    if (delta < 0)
    {
        m_items.resize(m_items.size() -
                       std::min(m_items.size(), static_cast<size_t>(-static_cast<long>(delta))));
    }
}

void CSkinModelCollectionItemFactory::CreateItem(int index,
                                                 const Containers::IConstNamedAttributes& attributes)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
    {
        return;
    }
    auto item = std::make_unique<CSkinModelCollectionItem>(*m_model);
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerialize(m_publicState);
    {
        CSkinModelFactory factory(&log, parser, item->GetModel(), m_model);
        factory.OnModelStart(Containers::CNamedAttributes());
        if (m_content != nullptr)
        {
            // Content has no inner-content mark, so the play always finishes here.
            parser.PlayContent(*m_content, attributes);
        }
        factory.OnModelEnd();
    }
    m_items[static_cast<size_t>(index)] = std::move(item);
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_items.size())
    {
        m_items[static_cast<size_t>(index)].reset();
    }
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
    {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].get();
}

} // namespace Zindel::SkinEngine
