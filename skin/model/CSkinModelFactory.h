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
#include "datamodel/links/MuxFunctions.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamValueToText.h"
#include "formula/TIParametrizedFunction.h"
#include "math/functions/TNFunctionsAggregate.h"
#include "skin/document/CSkinParser.h"
#include "skin/document/ElementInfo.h"
#include "skin/model/CSkinCollection.h"
#include "skin/model/CSkinModelExposure.h"
#include "skin/model/ISkinModel.h"
#include "skin/model/ISkinModelContext.h"

#include <cstddef>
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
    using TOperation = Math::TNFunctionsAggregate<Math::IFunction>;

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
    std::shared_ptr<CCollectionItemBudget> GetCollectionItemBudget() const;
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
    DataModel::Objects::TMuxFunction ReadMuxFunction(const TAttributes& attributes) const;
    // A new operation with no operands, owned by the caller; null for an unknown or absent name.
    TOperation* ReadOperation(const TAttributes& attributes) const;
    bool ReadLinkEnds(const TAttributes& attributes, Core::CCharString& from, Core::CCharString& to);
    bool ReadConnectionIds(const TAttributes& attributes, Core::CCharString& id1, Core::CCharString& id2);
    // Sets the object's reverse switch from prefix + "reverse" and publishes it as id.prefix + "reverse"
    // when referenced; true unless the model refused the published setting.
    bool ReadReverseAttribute(DataModel::IReverse& object, const TAttributes& attributes,
                              const char* prefix = nullptr) override;
    // Sets the refresh period from the attribute (null: "refresh_time_ms"), kept to 1..1000000 ms, and
    // publishes it as id + "." + the name when referenced.
    bool ReadRefreshTimeAttribute(Core::IRefreshTime& object, const TAttributes& attributes,
                                  const char* name = nullptr) override;
    // The sources and targets of a multi-link, queued by id, its trigger condition and enable state.
    template <class Link>
    bool ReadMultiLinkEnds(const TAttributes& attributes, Link& link);

    // Hands the item factory (owned) to the open COLLECTION or FOREACH and forgets that one; without
    // one the factory is destroyed. True.
    bool SetPendingCollectionItemFactory(ISkinCollectionItemFactory* factory);
    bool SetPendingForEachItemFactory(ISkinCollectionItemFactory* factory);
    // Whether a COLLECTION (FOREACH) is open to take an item factory.
    bool HasPendingCollection() const { return m_pendingCollection != nullptr; }
    bool HasPendingForEach() const { return m_pendingForEach != nullptr; }

    // A parameter description from the attributes named prefix + "type", "min", "max", "default",
    // "unit", "name", "comment" and "enum_values". An enumeration's texts are published as a string of
    // the target model named id + prefix + ".enum_values".
    bool ReadParamInfo(DataModel::Objects::CParamInfo& info, const TAttributes& attributes,
                       const char* prefix = nullptr);
    static int ReadParamKind(const TAttributes& attributes, const char* name);
    static bool ReadNameAndComment(DataModel::IObjectInfo& info, const TAttributes& attributes,
                                   const char* prefix = nullptr);

    // Queues a command on the link queue, which takes it; run when MODEL ends.
    void QueueLink(Core::TIReturnCommand<bool>* command) override;
    void QueuePreLink(Core::TIReturnCommand<bool>* command);
    void QueueCount(Core::ICommand* command);

    ISkinModel& GetTargetModel() override { return *m_model; }
    ISkinDynamicObjectsDictionary& GetObjectsDictionary() override { return *m_dictionary; }
    ISkinModelExposure& GetExposure() override { return *m_exposure; }
    CSkinParser& GetParser() { return *m_parser; }

private:
    // One model element: its description and its handlers in the build pass and in the pre-parse; the
    // handlers a row leaves out are none.
    struct CElementRow
    {
        SElementInfo info;
        bool (CSkinModelFactory::*start)(const TAttributes&) = nullptr;
        bool (CSkinModelFactory::*preParseStart)(const TAttributes&) = nullptr;
        bool (CSkinModelFactory::*end)() = nullptr;
        bool (CSkinModelFactory::*preParseEnd)() = nullptr;
    };
    struct CElementTable
    {
        const CElementRow* rows;
        size_t count;
    };
    // Calls the function with every row of every table, in registration order: the single place that
    // lists the tables.
    template <class F>
    static void ForEachElementRow(F function);
    // The model and its objects (ModelElements.cpp).
    static CElementTable ModelElementTable();
    // COLLECTION and FOREACH (CollectionElements.cpp).
    static CElementTable CollectionElementTable();

    void TakeSharedRegistries();
    bool ReadPairOfIds(const TAttributes& attributes, const char* first, const char* second, const char* kind,
                       Core::CCharString& firstValue, Core::CCharString& secondValue);
    // The current element's name and, while a file is read, its line, followed by ": ".
    std::string LocateElement() const;
    // The formula elements' errors, the same in both passes: a missing or empty "formula" (false) and a
    // formula that does not compile, each with the element and line (and, for a formula nested too
    // deep, the limit).
    bool HasFormula(const TAttributes& attributes, const char* word);
    void LogInvalidFormula(const char* word, const char* formula);
    void ReferenceIdList(const char* list);
    void PrepareParse(const char* info);
    void SetRefreshTimes(const TAttributes& attributes);
    bool PublishAlive();
    bool ShareWithSecondModel();
    void MakeListedPersistent();
    void ExposeListed();
    bool IsPersistentOrExposed(const TAttributes& attributes) const;

    // Pre-parse handlers.
    // Records the names of the formula; a missing or invalid formula of an element with an id is refused
    // with the build pass's error.
    template <class TCompile>
    bool PreParseFormula(const TAttributes& attributes, const char* word, TCompile compile);
    bool PreParseFormulaParam(const TAttributes& attributes);
    bool PreParseFormulaCurve(const TAttributes& attributes);
    bool PreParseFormulaSurface(const TAttributes& attributes);
    bool PreParseCurveValueParam(const TAttributes& attributes);
    bool PreParseSurfaceValueParam(const TAttributes& attributes);
    using TPairReader = bool (CSkinModelFactory::*)(const TAttributes&, Core::CCharString&,
                                                    Core::CCharString&);
    // Reads two ids with the reader and records them, split at ";" when lists is set.
    bool PreParsePair(const TAttributes& attributes, TPairReader read, bool lists);
    bool PreParseLink(const TAttributes& attributes);
    bool PreParseMultiLink(const TAttributes& attributes);
    bool PreParseConnection(const TAttributes& attributes);
    bool PreParseIdLists(const TAttributes& attributes);
    bool PreParseCollectionStart(const TAttributes& attributes);
    bool PreParseCollectionEnd();
    bool PreParseForEachEnd();
    bool ReplayRecordedContent(bool forEach);

    // Build handlers.
    bool OnParam(const TAttributes& attributes);
    struct CFormulaParamKind;
    struct CFormulaCurveKind;
    struct CFormulaSurfaceKind;
    template <class Kind>
    bool OnFormulaElement(const TAttributes& attributes);
    bool OnString(const TAttributes& attributes);
    bool OnCurve(const TAttributes& attributes);
    bool OnCurveValueParam(const TAttributes& attributes);
    bool OnSurfaceValueParam(const TAttributes& attributes);
    bool OnPersistentIds(const TAttributes& attributes);
    bool OnExposedIds(const TAttributes& attributes);

    // Links, connections and multi-links (LinkElements.cpp).
    static CElementTable LinkElementTable();
    template <class Link>
    Link* CreateOneWayLink(const TAttributes& attributes, Link* link);
    // Publishes the link's or the connection's diff mode as id.mode when referenced; true unless the model
    // refused it.
    template <class TOwner>
    bool PublishDiffMode(const TAttributes& attributes, TOwner& owner);
    bool OnParamLink(const TAttributes& attributes);
    bool OnParamToStringLink(const TAttributes& attributes);
    bool OnCurveLink(const TAttributes& attributes);
    bool OnStringLink(const TAttributes& attributes);
    bool OnParamAnimatedLink(const TAttributes& attributes);
    bool OnParamConnection(const TAttributes& attributes);
    bool OnParamMultiLink(const TAttributes& attributes);
    bool OnCurveMultiLink(const TAttributes& attributes);
    bool OnStringMultiLink(const TAttributes& attributes);
    bool OnCollectionStart(const TAttributes& attributes);
    bool OnForEachStart(const TAttributes& attributes);
    bool OnCollectionEnd();
    bool OnForEachEnd();
    // Stops the recording; the item factory for what was recorded, or null when nothing was.
    ISkinCollectionItemFactory* EndRecordedCollection();
    // One connect command per name the formula object's formula uses, in the formula's order.
    template <class Formula, class I>
    void QueueFormulaBindings(Formula& object, const Math::TIParametrizedFunction<I>& formula);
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
    // The attributes of the COLLECTION or FOREACH element whose content the parser records.
    std::unique_ptr<Containers::CNamedAttributes> m_recordedElement;
    // The collection whose element is open, owned by the model; at most one of the two is set.
    CSkinCollection* m_pendingCollection = nullptr;
    CForEachSkinCollection* m_pendingForEach = nullptr;
    std::shared_ptr<CCollectionItemBudget> m_collectionItemBudget;
    int m_collectionItemLimit = kCollectionItemLimit;
};

} // namespace Zindel::SkinEngine
