// What element code outside the model factory builds with: the target model, its objects and published
// properties, the ids the skin refers to, the queues run at MODEL end, the open collection and the
// attribute readers that elements share. The model's element sets and the widget elements see this
// instead of the whole model factory.
#pragma once

#include "core/attributes/CNamedAttributes.h"
#include "core/events/IEnable.h"
#include "core/events/TReturnCommand.h"
#include "core/timers/IRefreshTime.h"
#include "datamodel/links/IReverse.h"
#include "datamodel/objects/CParamValueToText.h"
#include "skin/model/CSkinModelExposure.h"
#include "skin/model/ISkinModel.h"

#include <memory>

namespace Zindel::Core
{
class ICommand;
} // namespace Zindel::Core

namespace Zindel::System
{
class ITimerProvider;
} // namespace Zindel::System

namespace Zindel::SkinEngine
{

class CSkinParser;
class CSkinCollection;
class CForEachSkinCollection;
class ISkinCollectionItemFactory;
class CCollectionItemBudget;

class ISkinModelContext
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    virtual ISkinModel& GetTargetModel() = 0;
    virtual ISkinDynamicObjectsDictionary& GetObjectsDictionary() = 0;
    virtual ISkinModelExposure& GetExposure() = 0;
    // The model that shares the objects: the second model when there is one, else the target model.
    virtual ISkinModel& GetSharedModel() = 0;
    // The parser that reads the elements: the element being read, its line, the recording of its content.
    virtual CSkinParser& GetParser() = 0;

    // Records the attribute's value, when present, as a referenced id.
    virtual void RegisterReferencedId(const TAttributes& attributes, const char* name) = 0;
    virtual void AddPersistentId(const char* id) = 0;
    virtual void AddExposedId(const char* id) = 0;
    // Queues a command, which the queue takes. At MODEL end the pre-link queue (FOREACH sources) runs
    // first, then the count queue (initial collection counts), then the link queue.
    virtual void QueueLink(Core::TIReturnCommand<bool>* command) = 0;
    virtual void QueuePreLink(Core::TIReturnCommand<bool>* command) = 0;
    virtual void QueueCount(Core::ICommand* command) = 0;

    // The COLLECTION (FOREACH) whose element is open, which takes the item factory made from the element's
    // content; opening one forgets the other.
    virtual void OpenCollection(CSkinCollection* collection) = 0;
    virtual void OpenForEach(CForEachSkinCollection* collection) = 0;
    // Hands the item factory (owned) to the open COLLECTION (FOREACH) and forgets that one; without one
    // the factory is destroyed. True.
    virtual bool SetPendingCollectionItemFactory(ISkinCollectionItemFactory* factory) = 0;
    virtual bool SetPendingForEachItemFactory(ISkinCollectionItemFactory* factory) = 0;
    // The item budget of the collection whose element ends now: the one set, or a new one.
    virtual std::shared_ptr<CCollectionItemBudget> GetCollectionItemBudget() const = 0;

    // Readers of the attributes that the elements share; a null prefix reads the plain names.
    virtual bool ReadValueTextAttributes(DataModel::Objects::CParamValueToText& valueToText,
                                         const TAttributes& attributes) = 0;
    virtual bool ReadEnabledAttribute(Core::IEnable& object, const TAttributes& attributes,
                                      const char* prefix) = 0;
    virtual int ReadResponseCurve(const TAttributes& attributes, const char* name) const = 0;
    // Sets the object's reverse switch from prefix + "reverse" and publishes it as id.prefix + "reverse"
    // when referenced; true unless the model refused the published setting.
    virtual bool ReadReverseAttribute(DataModel::IReverse& object, const TAttributes& attributes,
                                      const char* prefix) = 0;

    // The log: one message of the given IMessageLog type; nothing without a log.
    virtual void LogMessage(int type, const char* text) const = 0;
    // The element's id, or null (after logging "Cannot create " + word + ", id field is empty.") when it is
    // missing or empty.
    virtual const char* RequireId(const TAttributes& attributes, const char* word) = 0;
    // The target model's timer provider; without one, an error naming the element.
    virtual System::ITimerProvider* RequireTimerProvider() = 0;
    // The id becomes persistent or exposed at MODEL end when the attribute "persistent" or "exposed" is
    // "true".
    virtual void RecordPersistentAndExposed(const char* id, const TAttributes& attributes) = 0;
    // In the pre-parse: records the element's own id when it is persistent or exposed; true.
    virtual bool PreParseOwnId(const TAttributes& attributes) = 0;
    // Sets the refresh period from the attribute (null: "refresh_time_ms"), kept to 1..1000000 ms, and
    // publishes it as id + "." + the name when referenced.
    virtual bool ReadRefreshTimeAttribute(Core::IRefreshTime& object, const TAttributes& attributes,
                                          const char* name) = 0;
    // The integer "duration_ms" when it is a usable duration; else -1 (a warning when it was given).
    virtual int ReadDuration(const TAttributes& attributes) = 0;

    virtual ~ISkinModelContext() = default;
};

} // namespace Zindel::SkinEngine
