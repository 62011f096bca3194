// The model factory's COLLECTION and FOREACH elements: the collection, its published count, the queued
// initial count and sources, and the item factory made from the recorded content.
#include "core/attributes/NamedAttributeReaders.h"
#include "core/events/ICommand.h"
#include "core/string/CCharStringTokenizer.h"
#include "core/utilities/TDestroyAdapter.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/CSkinModelCollectionItemFactory.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"
#include "skin/model/ModelAttributeGroups.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace
{

// Sets the collection's count when the count phase runs.
class CSetCountCommand : public Core::ICommand
{
public:
    CSetCountCommand(CSkinCollection& collection, int count) : m_collection(&collection), m_count(count) {}
    void Execute() override { m_collection->SetCount(m_count); }

private:
    CSkinCollection* m_collection;
    int m_count;
};

std::string CountName(const char* id)
{
    return std::string(id != nullptr ? id : "") + ".count";
}

} // namespace

bool CSkinModelFactory::OnCollectionStart(const IConstNamedAttributes& attributes)
{
    m_parser->StartRecording(nullptr);
    const char* id = attributes.GetValue(A::kId);
    if (id == nullptr)
    {
        LogMessage(IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    auto* collection = new CSkinCollection(id);
    m_pendingCollection = collection;
    m_pendingForEach = nullptr;
    collection->SetItemName(attributes.GetValue(A::kItemName));
    bool result = true;
    if (*id != '\0')
    {
        result = m_model->AddCollection(id, collection, 1);
    }
    else
    {
        m_model->AddOwned(new CoreUtilities::TDestroyAdapter<CSkinCollectionBase>(collection));
        m_model->AddDisconnectable(collection, false);
    }

    const int minimum = Containers::GetIntAttribute(attributes, A::kMinCount, 0);
    const int maximum = Containers::GetIntAttribute(attributes, A::kMaxCount, INT_MAX);
    const int count =
        minimum > maximum
            ? maximum
            : std::min(std::max(Containers::GetIntAttribute(attributes, A::kCount, 0), minimum), maximum);

    // The range is what the collection can take: the element's bounds within 0..kMaxCount.
    const int low = std::clamp(std::min(minimum, maximum), 0, CSkinCollectionBase::kMaxCount);
    const int high = std::clamp(maximum, 0, CSkinCollectionBase::kMaxCount);
    collection->SetBounds(low, high);
    const std::string name = CountName(id);
    if (const int flags = m_exposure->GetParamMask(name.c_str()); flags != 0)
    {
        // A NaN write changes nothing; any other is truncated and kept within the range.
        auto wrapper =
            WrapperOver<TProperty<CSkinCollection, float, float>>(*collection)
                .Reads([](CSkinCollection& owner) { return owner.GetCount(); })
                .Writes(
                    [low, high](CSkinCollection& owner, float value)
                    {
                        if (!std::isnan(value))
                        {
                            owner.SetCount(std::clamp(
                                DataModel::CaptureValueConversions::TruncateToInt(value), low, high));
                        }
                    })
                .FollowsChanges(&collection->GetChangedEvent())
                .Make();
        wrapper->GetOwnInfo().CopyFrom(DescribeSetting(
            SettingRows::kCollectionCount.Range(static_cast<float>(low), static_cast<float>(high)),
            name.c_str(), static_cast<float>(std::clamp(count, low, high))));
        result = m_model->AddParam(name.c_str(), wrapper.release(), flags, 1) && result;
    }
    RecordPersistentAndExposed(id, attributes);
    QueueCount(new CSetCountCommand(*collection, count));
    return result;
}

bool CSkinModelFactory::OnForEachStart(const IConstNamedAttributes& attributes)
{
    m_parser->StartRecording(nullptr);
    const char* sources = attributes.GetValue(A::kCollectionId);
    if (sources == nullptr)
    {
        LogMessage(IMessageLog::kError,
                   "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetValue(A::kId);
    auto* collection = new CForEachSkinCollection(id);
    m_pendingForEach = collection;
    m_pendingCollection = nullptr;
    collection->SetItemName(attributes.GetValue(A::kItemName));
    bool result = true;
    if (id != nullptr && *id != '\0')
    {
        result = m_model->AddReadOnlyCollection(id, collection, 1);
    }
    else
    {
        m_model->AddOwned(new CoreUtilities::TDestroyAdapter<CSkinCollectionBase>(collection));
        m_model->AddDisconnectable(collection, false);
    }

    const std::string name = CountName(id);
    if (const int flags = m_exposure->GetParamMask(name.c_str()); flags != 0)
    {
        auto wrapper = WrapperOver<TConstProperty<CForEachSkinCollection, int>>(*collection)
                           .Reads([](CForEachSkinCollection& owner) { return owner.GetCount(); })
                           .FollowsChanges(&collection->GetChangedEvent())
                           .Make();
        wrapper->GetOwnInfo().CopyFrom(DescribeSetting(SettingRows::kForEachCount, name.c_str(),
                                                       static_cast<float>(collection->GetCount())));
        result = m_model->AddReadOnlyParam(name.c_str(), wrapper.release(), flags, 1) && result;
    }

    const Core::CCharString list(sources);
    Core::CCharStringTokenizer tokenizer(list, ';');
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        QueuePreLink(new TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>(
            m_dictionary, collection, &CForEachSkinCollection::AddSource, tokenizer.GetToken().GetCString()));
    }
    return result;
}

std::shared_ptr<CCollectionItemBudget> CSkinModelFactory::GetCollectionItemBudget() const
{
    if (m_collectionItemBudget != nullptr)
    {
        return m_collectionItemBudget;
    }
    return std::make_shared<CCollectionItemBudget>(m_collectionItemLimit);
}

ISkinCollectionItemFactory* CSkinModelFactory::EndRecordedCollection()
{
    void* context = nullptr;
    std::unique_ptr<IParsedTemplate> content = m_parser->StopRecording(&context);
    if (content == nullptr)
    {
        return nullptr;
    }
    ISkinModel& model = m_secondModel != nullptr ? *m_secondModel : *m_model;
    return new CSkinModelCollectionItemFactory(model, std::move(content), m_parser->GetPublicState(),
                                               GetCollectionItemBudget());
}

bool CSkinModelFactory::OnCollectionEnd()
{
    ISkinCollectionItemFactory* factory = EndRecordedCollection();
    return factory == nullptr || SetPendingCollectionItemFactory(factory);
}

bool CSkinModelFactory::OnForEachEnd()
{
    ISkinCollectionItemFactory* factory = EndRecordedCollection();
    return factory == nullptr || SetPendingForEachItemFactory(factory);
}

bool CSkinModelFactory::SetPendingCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    std::unique_ptr<ISkinCollectionItemFactory> owned(factory);
    if (CSkinCollection* collection = std::exchange(m_pendingCollection, nullptr); collection != nullptr)
    {
        collection->SetItemFactory(owned.release());
    }
    return true;
}

bool CSkinModelFactory::SetPendingForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    std::unique_ptr<ISkinCollectionItemFactory> owned(factory);
    if (CForEachSkinCollection* collection = std::exchange(m_pendingForEach, nullptr); collection != nullptr)
    {
        collection->SetItemFactory(owned.release());
    }
    return true;
}

CSkinModelFactory::CElementTable CSkinModelFactory::CollectionElementTable()
{
    namespace G = ModelAttributeGroups;
    using F = CSkinModelFactory;
    static constexpr const char* kCollectionAttributes[] = {A::kCount, A::kId, A::kItemName, A::kMaxCount,
                                                            A::kMinCount};
    static constexpr const char* kSources[] = {A::kCollectionId};
    static constexpr const char* kForEachAttributes[] = {A::kId, A::kItemName};
    static constexpr const SAttributeGroup* kStored[] = {&G::kStorage};
    static constexpr CElementRow kRows[] = {
        {{"COLLECTION", G::kCollectionsSection, {}, kCollectionAttributes, kStored},
         &F::OnCollectionStart,
         &F::PreParseCollectionStart,
         &F::OnCollectionEnd,
         &F::PreParseCollectionEnd},
        {{"FOREACH", G::kCollectionsSection, kSources, kForEachAttributes, {}},
         &F::OnForEachStart,
         &F::PreParseCollectionStart,
         &F::OnForEachEnd,
         &F::PreParseForEachEnd},
    };
    return {kRows, std::size(kRows)};
}

} // namespace Zindel::SkinEngine
