// COLLECTION and FOREACH, an element set over the model context: the collection, its published count, the
// queued initial count and sources, and the item factory made from the recorded content; in the pre-parse,
// the recorded content played once with wildcard item ids.
#include "core/attributes/NamedAttributeReaders.h"
#include "core/events/ICommand.h"
#include "core/utilities/TDestroyAdapter.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/CSkinModelCollectionItemFactory.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"
#include "skin/model/ModelAttributeGroups.h"
#include "skin/model/ModelElementSets.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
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
    // Keeps only a pointer, so the collection must still be alive when Execute runs; the count
    // passed in is already limited by OnCollectionStart.
    CSetCountCommand(CSkinCollection& collection, int count) : m_collection(&collection), m_count(count) {}
    void Execute() override { m_collection->SetCount(m_count); }

private:
    CSkinCollection* m_collection;
    int m_count;
};

// A null id gives ".count"; the id "bank" gives "bank.count", the name the exposure is asked about
// for the published count.
std::string CountName(const char* id)
{
    return std::string(id != nullptr ? id : "") + ".count";
}

// Holds the handlers of both COLLECTION and FOREACH; m_recordedElement carries state from
// PreParseCollectionStart to the replay at the element's end, so one instance must serve both
// start and end of an element.
class CCollectionElements
{
public:
    explicit CCollectionElements(ISkinModelContext& context) : m_context(context) {}

    bool OnCollectionStart(const IConstNamedAttributes& attributes);
    bool OnForEachStart(const IConstNamedAttributes& attributes);
    bool OnCollectionEnd();
    bool OnForEachEnd();

    bool PreParseCollectionStart(const IConstNamedAttributes& attributes);
    bool PreParseCollectionEnd();
    bool PreParseForEachEnd();

private:
    // Stops the recording; the item factory for what was recorded, or null when nothing was.
    ISkinCollectionItemFactory* EndRecordedCollection();
    bool ReplayRecordedContent(bool forEach);

    ISkinModelContext& m_context;
    // The attributes of the element whose content the parser records in the pre-parse.
    std::unique_ptr<Containers::CNamedAttributes> m_recordedElement;
};

// Recording starts before the id check, so the element's content is captured even on failure, and
// the end handler turns it into the item factory; the result is false when any registration fails.
bool CCollectionElements::OnCollectionStart(const IConstNamedAttributes& attributes)
{
    m_context.GetParser().StartRecording(nullptr);
    const char* id = attributes.GetValue(A::kId);
    if (id == nullptr)
    {
        m_context.LogMessage(IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    // An empty id makes an anonymous collection: the model owns and disconnects it but no name is
    // registered; a non-empty id registers it as a writable collection.
    auto* collection = new CSkinCollection(id);
    m_context.OpenCollection(collection);
    collection->SetItemName(attributes.GetValue(A::kItemName));
    bool result = true;
    if (*id != '\0')
    {
        result = m_context.GetTargetModel().AddCollection(id, collection, 1);
    }
    else
    {
        m_context.GetTargetModel().AddOwned(
            new CoreUtilities::TDestroyAdapter<CSkinCollectionBase>(collection));
        m_context.GetTargetModel().AddDisconnectable(collection, false);
    }

    // With defaults 0 and INT_MAX the count attribute is limited to the bounds: min 2, max 10,
    // count 15 gives 10, and no count gives 2; when min exceeds max (min 5, max 3) the count is
    // simply max, 3.
    const int minimum = Containers::GetIntAttribute(attributes, A::kMinCount, 0);
    const int maximum = Containers::GetIntAttribute(attributes, A::kMaxCount, INT_MAX);
    const int count =
        minimum > maximum
            ? maximum
            : std::min(std::max(Containers::GetIntAttribute(attributes, A::kCount, 0), minimum), maximum);

    // The range is what the collection can take: the element's bounds within 0..kMaxCount.
    const int low = std::clamp(std::min(minimum, maximum), 0, CSkinCollectionBase::kMaxCount);
    // An absent max_count gives kMaxCount as high; min -4 with max 3 gives the range 0..3.
    const int high = std::clamp(maximum, 0, CSkinCollectionBase::kMaxCount);
    collection->SetBounds(low, high);
    const std::string name = CountName(id);
    // Publishes "<id>.count" as a writable float only when the exposure gives it a mask other than
    // 0; reads follow the collection's changed event.
    if (const int flags = m_context.GetExposure().GetParamMask(name.c_str()); flags != 0)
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
        // The described default is the initial count held in the range: min -4, max -2 gives count
        // -2 but range 0..0, so 0 is described.
        wrapper->GetOwnInfo().CopyFrom(DescribeSetting(
            SettingRows::kCollectionCount.Range(static_cast<float>(low), static_cast<float>(high)),
            name.c_str(), static_cast<float>(std::clamp(count, low, high))));
        // AddParam stays left of && so it runs even when an earlier step already failed.
        result = m_context.GetTargetModel().AddParam(name.c_str(), wrapper.release(), flags, 1) && result;
    }
    m_context.RecordPersistentAndExposed(id, attributes);
    // The count is not set now; the queued command sets it when the count phase runs, which is why
    // the description above uses count rather than GetCount.
    m_context.QueueCount(new CSetCountCommand(*collection, count));
    return result;
}

// Unlike COLLECTION, the collection_id attribute is required while the id may be null or empty,
// which makes the collection anonymous; the result is registered read-only.
bool CCollectionElements::OnForEachStart(const IConstNamedAttributes& attributes)
{
    m_context.GetParser().StartRecording(nullptr);
    const char* sources = attributes.GetValue(A::kCollectionId);
    if (sources == nullptr)
    {
        m_context.LogMessage(IMessageLog::kError,
                             "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetValue(A::kId);
    auto* collection = new CForEachSkinCollection(id);
    m_context.OpenForEach(collection);
    collection->SetItemName(attributes.GetValue(A::kItemName));
    bool result = true;
    if (id != nullptr && *id != '\0')
    {
        result = m_context.GetTargetModel().AddReadOnlyCollection(id, collection, 1);
    }
    else
    {
        m_context.GetTargetModel().AddOwned(
            new CoreUtilities::TDestroyAdapter<CSkinCollectionBase>(collection));
        m_context.GetTargetModel().AddDisconnectable(collection, false);
    }

    const std::string name = CountName(id);
    // The published count is read-only; its described default is the count before any source is
    // linked, since sources are only queued below.
    if (const int flags = m_context.GetExposure().GetParamMask(name.c_str()); flags != 0)
    {
        auto wrapper = WrapperOver<TConstProperty<CForEachSkinCollection, int>>(*collection)
                           .Reads([](CForEachSkinCollection& owner) { return owner.GetCount(); })
                           .FollowsChanges(&collection->GetChangedEvent())
                           .Make();
        wrapper->GetOwnInfo().CopyFrom(DescribeSetting(SettingRows::kForEachCount, name.c_str(),
                                                       static_cast<float>(collection->GetCount())));
        result =
            m_context.GetTargetModel().AddReadOnlyParam(name.c_str(), wrapper.release(), flags, 1) && result;
    }

    // Each listed source becomes a pre-link command that looks the id up as a collection when it
    // runs and passes it, with its name, to AddSource; a missing or mistyped id is logged and that
    // source skipped.
    ForEachListed(sources,
                  [this, collection](const char* source)
                  {
                      m_context.QueuePreLink(
                          new TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>(
                              &m_context.GetObjectsDictionary(), collection,
                              &CForEachSkinCollection::AddSource, source));
                  });
    return result;
}

// The recorded content becomes the factory's, together with the shared model, the parser's public
// state and the item budget; the context returned by StopRecording is not used.
ISkinCollectionItemFactory* CCollectionElements::EndRecordedCollection()
{
    void* context = nullptr;
    std::unique_ptr<IParsedTemplate> content = m_context.GetParser().StopRecording(&context);
    if (content == nullptr)
    {
        return nullptr;
    }
    return new CSkinModelCollectionItemFactory(m_context.GetSharedModel(), std::move(content),
                                               m_context.GetParser().GetPublicState(),
                                               m_context.GetCollectionItemBudget());
}

bool CCollectionElements::OnCollectionEnd()
{
    ISkinCollectionItemFactory* factory = EndRecordedCollection();
    // Nothing recorded counts as success; otherwise the result is whether the context took the
    // factory.
    return factory == nullptr || m_context.SetPendingCollectionItemFactory(factory);
}

bool CCollectionElements::OnForEachEnd()
{
    ISkinCollectionItemFactory* factory = EndRecordedCollection();
    return factory == nullptr || m_context.SetPendingForEachItemFactory(factory);
}

// Serves both rows, COLLECTION and FOREACH, since both record their content the same way in the
// pre-parse.
bool CCollectionElements::PreParseCollectionStart(const IConstNamedAttributes& attributes)
{
    // The copy stays the factory's, so that a parse that stops inside the element leaks nothing.
    m_recordedElement = std::make_unique<Containers::CNamedAttributes>(attributes);
    m_context.GetParser().StartRecording(m_recordedElement.get());
    return true;
}

bool CCollectionElements::PreParseCollectionEnd()
{
    return ReplayRecordedContent(false);
}

bool CCollectionElements::PreParseForEachEnd()
{
    return ReplayRecordedContent(true);
}

// Moving m_recordedElement out frees it on return and leaves the member empty for the next
// element; a missing recording or element plays nothing and still succeeds.
bool CCollectionElements::ReplayRecordedContent(bool forEach)
{
    void* context = nullptr;
    const std::unique_ptr<IParsedTemplate> content = m_context.GetParser().StopRecording(&context);
    const std::unique_ptr<Containers::CNamedAttributes> element = std::move(m_recordedElement);
    if (content == nullptr || element == nullptr)
    {
        return true;
    }
    const char* itemName = element->GetValue(A::kItemName);
    // With no item_name the variable is "item_id"; id "bank" then sets item_id to "bank[*]".
    const std::string item = itemName != nullptr ? itemName : "item_id";
    const char* id = element->GetValue(A::kId);
    Containers::CNamedAttributes variables;
    variables.SetValue(item.c_str(), (std::string(id != nullptr ? id : "") + "[*]").c_str());
    if (forEach)
    {
        // For FOREACH each source gets its own variable too: source "src" sets "src_item_id" to
        // "src[*]".
        ForEachListed(element->GetValue(A::kCollectionId),
                      [&variables, &item](const char* source) {
                          variables.SetValue((std::string(source) + "_" + item).c_str(),
                                             (std::string(source) + "[*]").c_str());
                      });
    }
    // Played once, item ids become patterns that match the ids of every item built later.
    content->CreateInstance(variables, m_context.GetParser());
    return true;
}

// The rows live in a static table so the list returned stays valid; COLLECTION reads the storage
// group besides its own attributes, and FOREACH declares collection_id as the ids it refers to.
TConstList<TModelRow<CCollectionElements>> CollectionElementRows()
{
    namespace G = ModelAttributeGroups;
    using E = CCollectionElements;
    static constexpr const char* kCollectionAttributes[] = {A::kCount, A::kId, A::kItemName, A::kMaxCount,
                                                            A::kMinCount};
    static constexpr const char* kSources[] = {A::kCollectionId};
    static constexpr const char* kForEachAttributes[] = {A::kId, A::kItemName};
    static constexpr const SAttributeGroup* kStored[] = {&G::kStorage};
    static constexpr TModelRow<E> kRows[] = {
        ModelRow({"COLLECTION", G::kCollectionsSection, {}, kCollectionAttributes, kStored},
                 &E::OnCollectionStart, &E::PreParseCollectionStart, &E::OnCollectionEnd,
                 &E::PreParseCollectionEnd),
        ModelRow({"FOREACH", G::kCollectionsSection, kSources, kForEachAttributes, {}}, &E::OnForEachStart,
                 &E::PreParseCollectionStart, &E::OnForEachEnd, &E::PreParseForEachEnd),
    };
    return kRows;
}

} // namespace

// One shared instance backs the handlers of both rows, so what a start handler stores is seen by
// the matching end handler.
void AddCollectionElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse)
{
    AddModelElementRows(registry, std::make_shared<CCollectionElements>(context), CollectionElementRows(),
                        preParse);
}

// The descriptions come from the same table as the handlers, so both stay in step.
void AppendCollectionElementInfos(std::vector<const SElementInfo*>& infos)
{
    AppendElementInfos(CollectionElementRows(), infos);
}

} // namespace Zindel::SkinEngine
