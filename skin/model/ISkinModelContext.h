// What element code outside the model factory builds with: the target model, its objects and published
// properties, the ids the skin refers to, the link queue and the attribute readers that elements share.
// The build context hands this out instead of the whole model factory.
#pragma once

#include "core/attributes/CNamedAttributes.h"
#include "core/events/IEnable.h"
#include "core/events/TReturnCommand.h"
#include "core/timers/IRefreshTime.h"
#include "datamodel/links/IReverse.h"
#include "datamodel/objects/CParamValueToText.h"
#include "skin/model/CSkinModelExposure.h"
#include "skin/model/ISkinModel.h"

namespace Zindel::System
{
class ITimerProvider;
} // namespace Zindel::System

namespace Zindel::SkinEngine
{

class ISkinModelContext
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    virtual ISkinModel& GetTargetModel() = 0;
    virtual ISkinDynamicObjectsDictionary& GetObjectsDictionary() = 0;
    virtual ISkinModelExposure& GetExposure() = 0;

    // Records the attribute's value, when present, as a referenced id.
    virtual void RegisterReferencedId(const TAttributes& attributes, const char* name) = 0;
    virtual void AddPersistentId(const char* id) = 0;
    // Queues a command on the link queue, which takes it; run when MODEL ends.
    virtual void QueueLink(Core::TIReturnCommand<bool>* command) = 0;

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
