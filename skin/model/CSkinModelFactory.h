// The model factory: reads the MODEL elements of a skin or model file into a skin model, in a pass that
// records the ids the file refers to and a pass that builds, then links everything by id.
#pragma once

#include "core/attributes/CNamedAttributes.h"
#include "core/events/ICommand.h"
#include "core/events/IEnable.h"
#include "core/events/TReturnCommand.h"
#include "core/log/IMessageLog.h"
#include "core/string/CCharString.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/links/IReverse.h"
#include "datamodel/objects/CParamValueToText.h"
#include "skin/document/CSkinParser.h"
#include "skin/document/ElementInfo.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/CSkinModelExposure.h"
#include "skin/model/ISkinModel.h"
#include "skin/model/ISkinModelContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Zindel::Core
{
class IRefreshTime;
} // namespace Zindel::Core

namespace Zindel::System
{
class ITimerProvider;
} // namespace Zindel::System

namespace Zindel::DataModel
{
class IReverse;
} // namespace Zindel::DataModel

namespace Zindel::SkinEngine
{

class CSkinCollection;
class CForEachSkinCollection;
class ISkinCollectionItemFactory;

// Used by the thread that owns the target model. Messages go to the log given at construction (none:
// nothing is logged). Commands queued while a file is read run, in three phases, when MODEL ends.
class CSkinModelFactory : public ISkinModelContext
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    // Registers the build handlers on the parser. The second model, when given, shares the objects:
    // ids are then looked up and recorded in its dictionary and exposure registry.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinModel& model,
                      ISkinModel* secondModel = nullptr);
    ~CSkinModelFactory() override;
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;

    void SetSecondModel(ISkinModel* secondModel);
    // Builds into another model from now on; what is queued stays queued.
    void SetTargetModel(ISkinModel& model);

    // The budget that the item factories of the collections built from now on share with the items
    // they nest; null (the start) gives each outermost collection a budget of its own, of
    // kCollectionItemLimit items (or the limit set).
    void SetCollectionItemBudget(std::shared_ptr<CCollectionItemBudget> budget)
    {
        m_collectionItemBudget = std::move(budget);
    }
    void SetCollectionItemLimit(int limit) { m_collectionItemLimit = limit; }
    // The budget of the collection whose element ends now: the one set, or a new one.
    std::shared_ptr<CCollectionItemBudget> GetCollectionItemBudget() const override;
    static constexpr int kCollectionItemLimit = CSkinCollectionBase::kMaxCount;

    // With preParse, a factory that has not pre-parsed yet first records what the file refers to, so
    // only those objects (and the persistent and exposed ones) are built; otherwise every object is.
    bool ParseModel(const char* path, bool preParse);
    bool PreParseModel(const char* path);

    // The MODEL element's handlers, public for owners that embed MODEL in their own elements.
    bool OnModelStart(const TAttributes& attributes);
    bool OnModelEnd();

    // Empties the id lists, forgets the pre-parse and destroys the queued commands unrun.
    void Reset();
    // Records the attribute's value, when present, as a referenced id.
    void RegisterReferencedId(const TAttributes& attributes, const char* name) override;
    void AddPersistentId(const char* id) override;
    void AddExposedId(const char* id) override;
    // The id becomes persistent or exposed at MODEL end when the attribute "persistent" or "exposed" is
    // "true".
    void RecordPersistentAndExposed(const char* id, const TAttributes& attributes) override;
    bool PreParseOwnId(const TAttributes& attributes) override;
    void LogMessage(int type, const char* text) const override;
    void LogMessage(int type, const Core::CCharString& text) const { LogMessage(type, text.GetCString()); }
    const char* RequireId(const TAttributes& attributes, const char* word) override;
    System::ITimerProvider* RequireTimerProvider() override;
    int ReadDuration(const TAttributes& attributes) override;

    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();
    // Hands every model element, with the handlers of one pass, to the registry.
    void AddElements(IElementRegistry& registry, bool preParse);
    // The description of every model element, in registration order.
    static std::vector<const SElementInfo*> GetElementInfos();

    // Readers of the attributes that the elements share.
    bool ReadValueTextAttributes(DataModel::Objects::CParamValueToText& valueToText,
                                 const TAttributes& attributes) override;
    bool ReadEnabledAttribute(Core::IEnable& object, const TAttributes& attributes,
                              const char* prefix = nullptr) override;
    int ReadResponseCurve(const TAttributes& attributes, const char* name) const override;
    // Sets the object's reverse switch from prefix + "reverse" and publishes it as id.prefix + "reverse"
    // when referenced; true unless the model refused the published setting.
    bool ReadReverseAttribute(DataModel::IReverse& object, const TAttributes& attributes,
                              const char* prefix = nullptr) override;
    // Sets the refresh period from the attribute (null: "refresh_time_ms"), kept to 1..1000000 ms, and
    // publishes it as id + "." + the name when referenced.
    bool ReadRefreshTimeAttribute(Core::IRefreshTime& object, const TAttributes& attributes,
                                  const char* name = nullptr) override;

    void OpenCollection(CSkinCollection* collection) override;
    void OpenForEach(CForEachSkinCollection* collection) override;
    bool SetPendingCollectionItemFactory(ISkinCollectionItemFactory* factory) override;
    bool SetPendingForEachItemFactory(ISkinCollectionItemFactory* factory) override;
    // Whether a COLLECTION (FOREACH) is open to take an item factory.
    bool HasPendingCollection() const { return m_pendingCollection != nullptr; }
    bool HasPendingForEach() const { return m_pendingForEach != nullptr; }

    void QueueLink(Core::TIReturnCommand<bool>* command) override;
    void QueuePreLink(Core::TIReturnCommand<bool>* command) override;
    void QueueCount(Core::ICommand* command) override;

    ISkinModel& GetTargetModel() override { return *m_model; }
    ISkinDynamicObjectsDictionary& GetObjectsDictionary() override { return *m_dictionary; }
    ISkinModelExposure& GetExposure() override { return *m_exposure; }
    ISkinModel& GetSharedModel() override { return m_secondModel != nullptr ? *m_secondModel : *m_model; }
    CSkinParser& GetParser() override { return *m_parser; }

private:
    using TOwnRow = TElementRow<CSkinModelFactory, ISkinModelContext>;
    // MODEL, the factory's own element, in the build pass only.
    static TConstList<TOwnRow> OwnElementRows();

    void TakeSharedRegistries();
    void PrepareParse(const char* info);
    void SetRefreshTimes(const TAttributes& attributes);
    bool PublishAlive();
    bool ShareWithSecondModel();
    void MakeListedPersistent();
    void ExposeListed();
    bool IsPersistentOrExposed(const TAttributes& attributes) const;
    // Appends the id, with ";" before it when the list is not empty.
    static void AppendToList(Core::CCharString& list, const char* id);

    using TCommandQueue = std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>>;
    static bool RunQueue(TCommandQueue& queue);

    TCommandQueue m_preLinkQueue;
    std::vector<std::unique_ptr<Core::ICommand>> m_countQueue;
    TCommandQueue m_linkQueue;
    Core::CCharString m_persistentIds;
    Core::CCharString m_exposedIds;
    Core::IMessageLog* m_log;
    CSkinParser* m_parser;
    ISkinModel* m_model;
    ISkinModel* m_secondModel;
    ISkinDynamicObjectsDictionary* m_dictionary = nullptr;
    ISkinModelExposure* m_exposure = nullptr;
    bool m_preParsed = false;
    // The collection whose element is open, owned by the model; at most one of the two is set.
    CSkinCollection* m_pendingCollection = nullptr;
    CForEachSkinCollection* m_pendingForEach = nullptr;
    std::shared_ptr<CCollectionItemBudget> m_collectionItemBudget;
    int m_collectionItemLimit = kCollectionItemLimit;
};

} // namespace Zindel::SkinEngine
