// The model factory's passes, the MODEL element, the queues and the attribute readers it shares.
#include "skin/model/CSkinModelFactory.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/timers/IRefreshTime.h"
#include "datamodel/capture/EnabledStateWrapper.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/objects/ValueCurveFunctions.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/LinkSettings.h"
#include "skin/model/ModelAttributeGroups.h"
#include "skin/model/ModelElementSets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::CCharString;
using Core::IMessageLog;

namespace
{

// Logged as an error when either pass of ParseModel fails: the pre-parse or the build.
constexpr const char* kModelFailed = "Fatal error: model parsing failed";

} // namespace

// Nothing is removed or checked for duplicates. For example, an empty list given "gain" becomes
// "gain", and given "pan" next becomes "gain;pan". Adding "gain" again gives "gain;pan;gain".
void CSkinModelFactory::AppendToList(CCharString& list, const char* id)
{
    if (list.GetLength() > 0)
    {
        list.Append(";", false);
    }
    list.Append(id, false);
}

namespace
{

// flags "-+ 0", a width and a precision of at most two digits each: the body of one "%...f".
bool IsSafeFormatBody(const char* body)
{
    // Null and empty are rejected, so a present but empty value_format attribute keeps the default
    // format.
    if (body == nullptr || *body == '\0')
    {
        return false;
    }
    const char* p = body;
    // Any number of flags is accepted, in any order, including repeats. Because '0' is a flag, in
    // "08.3" the '0' is taken here and "8" is read as the width.
    while (*p != '\0' && std::strchr("-+ 0", *p) != nullptr)
    {
        ++p;
    }
    // Shares p with the caller, so each call advances past the digits it counts.
    auto digits = [&p]
    {
        int count = 0;
        while (*p >= '0' && *p <= '9')
        {
            ++p;
            ++count;
        }
        return count;
    };
    // At most two width digits. "12.3" passes, but "123.3" fails here.
    if (digits() > 2)
    {
        return false;
    }
    // The precision is optional, and a lone "." passes with zero digits. "5." is accepted and
    // becomes "%5.f".
    if (*p == '.')
    {
        ++p;
        if (digits() > 2)
        {
            return false;
        }
    }
    // Anything left over, such as a length modifier or a conversion letter, rejects the body. For
    // example, "5.2e" stops at 'e' and returns false.
    return *p == '\0';
}

} // namespace

// The table is static, so the list returned keeps pointing at valid rows after the call. MODEL has
// a start and an end handler but no handler in between, and it reads only the id and refresh time
// attributes.
TConstList<CSkinModelFactory::TOwnRow> CSkinModelFactory::OwnElementRows()
{
    static constexpr const char* kModelAttributes[] = {A::kId, A::kRefreshTimeMs};
    static constexpr TOwnRow kRows[] = {
        ModelRow({"MODEL", ModelAttributeGroups::kModelSection, {}, kModelAttributes, {}},
                 &CSkinModelFactory::OnModelStart, nullptr, &CSkinModelFactory::OnModelEnd),
    };
    return kRows;
}

void CSkinModelFactory::AddElements(IElementRegistry& registry, bool preParse)
{
    // The factory outlives the handlers it registers: they point at it without keeping it.
    const std::shared_ptr<CSkinModelFactory> unowned(std::shared_ptr<void>(), this);
    // The aliasing constructor over an empty shared_ptr gives a pointer with no control block.
    // Copies of it never delete the factory.
    AddModelElementRows(registry, unowned, OwnElementRows(), preParse);
    // The element groups are added in a fixed order. GetElementInfos lists them in the same order,
    // so its infos line up with what was registered.
    AddObjectElements(*this, registry, preParse);
    AddCollectionElements(*this, registry, preParse);
    AddLinkElements(*this, registry, preParse);
    AddTimedElements(*this, registry, preParse);
}

// Built on every call from static tables only, so it needs no factory instance.
std::vector<const SElementInfo*> CSkinModelFactory::GetElementInfos()
{
    std::vector<const SElementInfo*> infos;
    AppendElementInfos(OwnElementRows(), infos);
    AppendObjectElementInfos(infos);
    AppendCollectionElementInfos(infos);
    AppendLinkElementInfos(infos);
    AppendTimedElementInfos(infos);
    return infos;
}

void CSkinModelFactory::RegisterBuildHandlers()
{
    // Used by the constructor, and again by ParseModel after PrepareParse has reset the parser's
    // handlers.
    CParserElementRegistry registry(*m_parser);
    AddElements(registry, false);
}

void CSkinModelFactory::RegisterPreParseHandlers()
{
    // Registers the same elements as RegisterBuildHandlers, but with the handlers of the recording
    // pass.
    CParserElementRegistry registry(*m_parser);
    AddElements(registry, true);
}

CSkinModelFactory::CSkinModelFactory(IMessageLog* log, CSkinParser& parser, ISkinModel& model,
                                     ISkinModel* secondModel)
    : m_log(log), m_parser(&parser), m_model(&model), m_secondModel(secondModel)
{
    // The registries must be taken before any handler runs, because RegisterReferencedId and the
    // readers use m_exposure without checking it for null.
    TakeSharedRegistries();
    RegisterBuildHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    // Destroys any commands still queued without running them.
    Reset();
}

void CSkinModelFactory::TakeSharedRegistries()
{
    // With a second model, ids are looked up and recorded in its registries instead of the
    // target's. SetTargetModel and SetSecondModel call this again, because both pointers depend on
    // which model is shared.
    ISkinModel& shared = m_secondModel != nullptr ? *m_secondModel : *m_model;
    m_dictionary = &shared.GetObjectsDictionary();
    m_exposure = &shared.GetExposure();
}

void CSkinModelFactory::SetTargetModel(ISkinModel& model)
{
    m_model = &model;
    TakeSharedRegistries();
}

void CSkinModelFactory::SetSecondModel(ISkinModel* secondModel)
{
    m_secondModel = secondModel;
    TakeSharedRegistries();
}

void CSkinModelFactory::LogMessage(int type, const char* text) const
{
    // Without a log, every message, errors included, is dropped.
    if (m_log != nullptr)
    {
        m_log->LogMessage(type, text, 0);
    }
}

bool CSkinModelFactory::ParseModel(const char* path, bool preParse)
{
    // The pre-parse runs only once per factory until Reset. If it fails, nothing is built.
    if (!m_preParsed && preParse)
    {
        if (!PreParseModel(path))
        {
            LogMessage(IMessageLog::kError, kModelFailed);
            return false;
        }
    }
    else
    {
        // Reached when preParse is false or a pre-parse already ran. The pattern "*" matches every
        // id, so every object and setting counts as referenced. The pattern stays in the exposure
        // registry afterwards.
        m_exposure->Reference("*");
    }
    // Order matters: PrepareParse clears the parser's handlers, so the build handlers must be
    // registered after it, not before.
    PrepareParse("Parsing the model...");
    RegisterBuildHandlers();
    if (!m_parser->ParseFile(path))
    {
        LogMessage(IMessageLog::kError, kModelFailed);
        return false;
    }
    return true;
}

bool CSkinModelFactory::PreParseModel(const char* path)
{
    PrepareParse("Pre-Parsing the model...");
    RegisterPreParseHandlers();
    // Set only when the file parsed, so a failed pre-parse is retried by the next ParseModel.
    m_preParsed = m_parser->ParseFile(path);
    return m_preParsed;
}

void CSkinModelFactory::PrepareParse(const char* info)
{
    m_parser->ResetHandlers();
    // Both passes expect MODEL as the root of the file.
    m_parser->SetRootElement("MODEL");
    LogMessage(IMessageLog::kInformation, info);
}

void CSkinModelFactory::Reset()
{
    // m_collectionItemBudget and m_collectionItemLimit are left as set.
    m_persistentIds.Empty(true);
    m_exposedIds.Empty(true);
    m_preParsed = false;
    // The pending collections are owned by the model, so they are only forgotten here, not
    // deleted.
    m_pendingCollection = nullptr;
    m_pendingForEach = nullptr;
    // Clearing the queues destroys their commands through unique_ptr without running them.
    m_preLinkQueue.clear();
    m_countQueue.clear();
    m_linkQueue.clear();
}

const char* CSkinModelFactory::RequireId(const IConstNamedAttributes& attributes, const char* word)
{
    // A missing id and an empty id are treated alike. With word "a knob", the log reads "Cannot
    // create a knob, id field is empty." and the result is null.
    const char* id = attributes.GetValue(A::kId);
    if (id != nullptr && *id != '\0')
    {
        return id;
    }
    LogMessage(IMessageLog::kError, (std::string("Cannot create ") + word + ", id field is empty.").c_str());
    return nullptr;
}

void CSkinModelFactory::RegisterReferencedId(const IConstNamedAttributes& attributes, const char* name)
{
    const char* id = attributes.GetValue(name);
    if (id != nullptr)
    {
        m_exposure->Reference(id);
    }
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
    AppendToList(m_persistentIds, id);
}

void CSkinModelFactory::AddExposedId(const char* id)
{
    AppendToList(m_exposedIds, id);
}

bool CSkinModelFactory::IsPersistentOrExposed(const IConstNamedAttributes& attributes) const
{
    // Only the exact text "true" counts, so "yes" or "1" leaves the id neither persistent nor
    // exposed.
    return Containers::IsAttributeEqual(attributes, A::kPersistent, "true") ||
           Containers::IsAttributeEqual(attributes, A::kExposed, "true");
}

bool CSkinModelFactory::PreParseOwnId(const IConstNamedAttributes& attributes)
{
    // During the pre-parse, an element's own id is recorded only when it will be made persistent
    // or exposed, so that object still gets built.
    if (IsPersistentOrExposed(attributes))
    {
        RegisterReferencedId(attributes, A::kId);
    }
    // Always true, so the recording pass never stops on this element.
    return true;
}

void CSkinModelFactory::RecordPersistentAndExposed(const char* id, const IConstNamedAttributes& attributes)
{
    // Both flags may hold, putting the id in both lists. Each list is applied at MODEL end.
    if (Containers::IsAttributeEqual(attributes, A::kPersistent, "true"))
    {
        AppendToList(m_persistentIds, id);
    }
    if (Containers::IsAttributeEqual(attributes, A::kExposed, "true"))
    {
        AppendToList(m_exposedIds, id);
    }
}

void CSkinModelFactory::OpenCollection(CSkinCollection* collection)
{
    // Opening one kind of collection clears the other, which keeps at most one of the two pending.
    m_pendingCollection = collection;
    m_pendingForEach = nullptr;
}

void CSkinModelFactory::OpenForEach(CForEachSkinCollection* collection)
{
    m_pendingForEach = collection;
    m_pendingCollection = nullptr;
}

bool CSkinModelFactory::SetPendingCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    // Ownership is taken at once. When no COLLECTION is pending, the factory is deleted on return.
    std::unique_ptr<ISkinCollectionItemFactory> owned(factory);
    // std::exchange also clears the pending collection, so a second factory for the same element
    // is deleted instead of replacing the first. The result is true either way.
    if (CSkinCollection* collection = std::exchange(m_pendingCollection, nullptr); collection != nullptr)
    {
        collection->SetItemFactory(owned.release());
    }
    return true;
}

bool CSkinModelFactory::SetPendingForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    // The same rule as SetPendingCollectionItemFactory, applied to the pending FOREACH.
    std::unique_ptr<ISkinCollectionItemFactory> owned(factory);
    if (CForEachSkinCollection* collection = std::exchange(m_pendingForEach, nullptr); collection != nullptr)
    {
        collection->SetItemFactory(owned.release());
    }
    return true;
}

std::shared_ptr<CCollectionItemBudget> CSkinModelFactory::GetCollectionItemBudget() const
{
    if (m_collectionItemBudget != nullptr)
    {
        return m_collectionItemBudget;
    }
    // With no shared budget set, each call makes a fresh one sized by m_collectionItemLimit. Two
    // outermost collections therefore never draw on each other's items.
    return std::make_shared<CCollectionItemBudget>(m_collectionItemLimit);
}

void CSkinModelFactory::QueueLink(Core::TIReturnCommand<bool>* command)
{
    // The queue owns the command from here on. Reset or the destructor deletes it if it never
    // runs.
    m_linkQueue.emplace_back(command);
}

void CSkinModelFactory::QueuePreLink(Core::TIReturnCommand<bool>* command)
{
    m_preLinkQueue.emplace_back(command);
}

void CSkinModelFactory::QueueCount(Core::ICommand* command)
{
    m_countQueue.emplace_back(command);
}

bool CSkinModelFactory::RunQueue(TCommandQueue& queue)
{
    // Taken out first, so that a command that queues another one cannot disturb the walk.
    TCommandQueue running;
    // A command queued during the walk lands in the emptied member queue and is not run by this
    // call.
    running.swap(queue);
    bool result = true;
    for (auto& command : running)
    {
        // Execute comes first so that a failure does not short-circuit the later commands. With
        // results false then true, both run and the queue reports false.
        result = command->Execute() && result;
        // Each command is destroyed as soon as it has run, not at the end of the walk.
        command.reset();
    }
    return result;
}

bool CSkinModelFactory::OnModelStart(const IConstNamedAttributes& attributes)
{
    // Runs before the name is set, over the objects already in the target dictionary.
    SetRefreshTimes(attributes);
    const char* name = attributes.GetValue(A::kId);
    // A missing id gives the model an empty name.
    m_model->SetName(name != nullptr ? name : "");
    // A skin starts its model at SKIN and again at its MODEL element: the model's own objects are
    // published by whichever start comes first.
    if (m_secondModel == nullptr && m_exposure->GetParamMask("alive") != 0 &&
        m_model->GetObjectsDictionary().GetObject("alive") == nullptr)
    {
        // GetParamMask is non-zero when any of "alive", "alive.info", "alive.default", "alive.min"
        // or "alive.max" is referenced. Without a second model, this is the target's own registry.
        PublishAlive();
    }
    return true;
}

void CSkinModelFactory::SetRefreshTimes(const IConstNamedAttributes& attributes)
{
    // -1 stands for "absent", so a literal "-1" also counts as absent.
    const int modelTime = Containers::GetIntAttribute(attributes, A::kRefreshTimeMs, -1);
    ISkinDynamicObjectsDictionary& objects = m_model->GetObjectsDictionary();
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> iterator(objects.CreateIterator());
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.CreateIdIterator());
    // The objects and their ids are walked in step. The walk stops when either iterator ends.
    for (iterator->First(), ids->First(); !iterator->IsEnd() && !ids->IsEnd(); iterator->Next(), ids->Next())
    {
        auto* refresh = static_cast<Core::IRefreshTime*>(
            iterator->GetCurrent()->GetMember(Runtime::InterfaceIds::kRefreshTime));
        if (refresh == nullptr)
        {
            continue;
        }
        // The per-object attribute is named after the object's id plus kRefreshTimeSuffix.
        const std::string name = std::string(ids->GetValue()) + A::kRefreshTimeSuffix;
        int time = Containers::GetIntAttribute(attributes, name.c_str(), -1);
        // For example, with refresh_time_ms="50" and a per-object attribute of "20" on one object,
        // that object gets 20 and every other refreshing object gets 50.
        if (time == -1)
        {
            time = modelTime;
        }
        // When neither attribute is present, the object keeps its own refresh time.
        if (time != -1)
        {
            refresh->SetRefreshTime(ClampRefreshTime(time));
        }
    }
}

// The model's enabled state, read-only, with "asleep" as its default whatever the state now.
bool CSkinModelFactory::PublishAlive()
{
    // Only a reader is given, so the parameter cannot be written. It follows the model's
    // enabled-changed event.
    auto wrapper = WrapperOver<TConstProperty<Core::IConstEnable, bool>>(*m_model)
                       .Reads([](Core::IConstEnable& owner) { return owner.IsEnabled(); })
                       .FollowsChanges(&m_model->GetEnabledChangedEvent())
                       .Make();
    wrapper->GetOwnInfo().CopyFrom(DescribeSetting(SettingRows::kAlive, SettingRows::kAlive.suffix, 0.0f));
    return m_model->AddReadOnlyParam(SettingRows::kAlive.suffix, wrapper.release(), 7, 1);
}

bool CSkinModelFactory::OnModelEnd()
{
    // Sharing runs first, so the target's objects are in the second model's dictionary before any
    // pre-link command looks them up.
    bool result = ShareWithSecondModel();
    LogMessage(IMessageLog::kInformation, "Pre-Linking objects (managing dynamic collections)...");
    result = RunQueue(m_preLinkQueue) && result;
    LogMessage(IMessageLog::kInformation, "Setting up collections count...");
    {
        // Moved out before running, like RunQueue. The clear leaves the member in a known empty
        // state, since a moved-from vector is valid but unspecified.
        auto counts = std::move(m_countQueue);
        m_countQueue.clear();
        for (auto& command : counts)
        {
            // Count commands return nothing, so they cannot fail the MODEL element.
            command->Execute();
            command.reset();
        }
    }
    LogMessage(IMessageLog::kInformation, "Linking objects...");
    // The result is true only if sharing and every pre-link and link command succeeded. Persistent
    // and exposed failures below only log warnings.
    result = RunQueue(m_linkQueue) && result;
    LogMessage(IMessageLog::kInformation, "Storing objects information...");
    MakeListedPersistent();
    ExposeListed();
    LogMessage(IMessageLog::kInformation, "Cleaning...");
    // Reset runs before enabling, so any command queued by the phases above is destroyed unrun.
    Reset();
    // The model is enabled last, once every object is linked, so "alive" turns on only when setup
    // is complete.
    m_model->SetEnabled(true);
    return result;
}

bool CSkinModelFactory::ShareWithSecondModel()
{
    if (m_secondModel == nullptr)
    {
        return true;
    }
    bool result = true;
    ISkinDynamicObjectsDictionary& objects = m_model->GetObjectsDictionary();
    ISkinDynamicObjectsDictionary& shared = m_secondModel->GetObjectsDictionary();
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> iterator(objects.CreateIterator());
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.CreateIdIterator());
    for (iterator->First(), ids->First(); !iterator->IsEnd() && !ids->IsEnd(); iterator->Next(), ids->Next())
    {
        // Every object is offered to the second model under its own id, even after an earlier one
        // was refused.
        result = shared.AddObject(ids->GetValue(), iterator->GetCurrent(), 0) && result;
    }
    return result;
}

void CSkinModelFactory::MakeListedPersistent()
{
    ForEachListed(m_persistentIds.GetCString(),
                  [this](const char* id)
                  {
                      // The second model is asked only if the target accepted. A refusal from
                      // either logs the same warning.
                      if (m_model->MakePersistent(id, true) &&
                          (m_secondModel == nullptr || m_secondModel->MakePersistent(id, true)))
                      {
                          return;
                      }
                      LogMessage(IMessageLog::kWarning,
                                 std::string(id)
                                     .append(": cannot make object persistent (already persistent or "
                                             "unknown object).")
                                     .c_str());
                  });
}

void CSkinModelFactory::ExposeListed()
{
    ForEachListed(m_exposedIds.GetCString(),
                  [this](const char* id)
                  {
                      // Only the target model is asked to expose. The second model is not.
                      if (!m_model->Expose(id))
                      {
                          LogMessage(
                              IMessageLog::kWarning,
                              std::string(id)
                                  .append(": cannot expose object (already exposed or unknown object).")
                                  .c_str());
                      }
                  });
}

bool CSkinModelFactory::ReadValueTextAttributes(DataModel::Objects::CParamValueToText& valueToText,
                                                const IConstNamedAttributes& attributes)
{
    const char* format = attributes.GetValue(A::kValueFormat);
    if (format != nullptr)
    {
        if (IsSafeFormatBody(format))
        {
            // The attribute holds only the part between "%" and "f". For example, "5.2" becomes
            // "%5.2f".
            valueToText.SetValueFormat((std::string("%") + format + "f").c_str());
        }
        else
        {
            // A rejected format is named in the warning with its element, and the value keeps its
            // default format.
            LogMessage(IMessageLog::kWarning, (std::string(m_parser->GetCurrentElementName()) + ", '" +
                                               format + "' : Invalid value format. Using default.")
                                                  .c_str());
        }
    }
    const char* content = attributes.GetValue(A::kContent);
    if (content != nullptr)
    {
        valueToText.SetContent(content);
    }
    // Only "true" turns the suffix on, so a missing attribute turns it off.
    valueToText.SetValueSuffix(Containers::IsAttributeEqual(attributes, A::kValueSuffix, "true"));
    // -1 is passed when the attribute is absent.
    valueToText.SetSignificantDigits(Containers::GetIntAttribute(attributes, A::kSignificantDigits, -1));
    return true;
}

bool CSkinModelFactory::ReadEnabledAttribute(Core::IEnable& object, const IConstNamedAttributes& attributes,
                                             const char* prefix)
{
    // A prefix such as "x_" reads the attribute "x_" followed by kEnabled.
    const std::string local = std::string(prefix != nullptr ? prefix : "") + A::kEnabled;
    // Enabled unless the value is exactly "false", so a missing attribute leaves the object
    // enabled.
    object.SetEnabled(!Containers::IsAttributeEqual(attributes, local.c_str(), "false"));
    const char* id = attributes.GetValue(A::kId);
    // Without an id there is no name to publish under, so only the state is set.
    if (id == nullptr || *id == '\0')
    {
        return true;
    }
    const std::string name = std::string(id) + "." + local;
    // Any mask bit publishes the state, and the mask is passed on to AddParam.
    const int flags = m_exposure->GetParamMask(name.c_str());
    if (flags == 0)
    {
        return true;
    }
    // Named after the property, as every published property is.
    std::unique_ptr<DataModel::CEnabledStateWrapper> wrapper = DataModel::NewEnabledStateWrapper(&object);
    wrapper->GetOwnInfo().CopyFrom(
        DescribeSetting(SettingRows::kEnabled, name.c_str(), object.IsEnabled() ? 1.0f : 0.0f));
    return m_model->AddParam(name.c_str(), wrapper.release(), flags, 1);
}

int CSkinModelFactory::ReadResponseCurve(const IConstNamedAttributes& attributes, const char* name) const
{
    using namespace DataModel::Objects;
    static constexpr struct
    {
        const char* name;
        int kind;
    } kCurves[] = {
        {"log3", kCurveLog3},     {"log2", kCurveLog2},
        {"log1", kCurveLog1},     {"square_root", kCurveSquareRoot},
        {"log", kCurveLog},       {"exp", kCurveExp},
        {"square", kCurveSquare}, {"exp1", kCurveExp1},
        {"exp2", kCurveExp2},     {"exp3", kCurveExp3},
    };
    const char* value = attributes.GetValue(name);
    if (value != nullptr)
    {
        for (const auto& curve : kCurves)
        {
            // strcmp needs an exact, case-sensitive match. "log" and "log1" are therefore
            // distinct, and "Log" falls through to linear.
            if (std::strcmp(curve.name, value) == 0)
            {
                return curve.kind;
            }
        }
    }
    // A missing or unknown value gives a linear response.
    return kCurveLinear;
}

bool CSkinModelFactory::ReadReverseAttribute(DataModel::IReverse& object,
                                             const IConstNamedAttributes& attributes, const char* prefix)
{
    const std::string local = std::string(prefix != nullptr ? prefix : "") + A::kReverse;
    // Reversed only when the value is exactly "true".
    object.SetReverse(Containers::IsAttributeEqual(attributes, local.c_str(), "true"));
    const std::string name = SettingName(attributes, local.c_str(), false);
    // An empty name from SettingName skips the lookup and the publishing.
    const int flags = name.empty() ? 0 : m_exposure->GetParamMask(name.c_str());
    if (flags == 0)
    {
        return true;
    }
    // Unlike the enabled and alive settings, this one can also be written. It follows the object's
    // reverse-changed event.
    auto wrapper = WrapperOver<TProperty<DataModel::IReverse, bool, bool>>(object)
                       .Reads(&DataModel::IReverse::IsReversed)
                       .Writes(&DataModel::IReverse::SetReverse)
                       .FollowsChanges(&object.GetReverseChangedEvent())
                       .Make();
    wrapper->GetOwnInfo().CopyFrom(
        DescribeSetting(SettingRows::kReverse, name.c_str(), object.IsReversed() ? 1.0f : 0.0f));
    return m_model->AddParam(name.c_str(), wrapper.release(), flags, 1);
}

bool CSkinModelFactory::ReadRefreshTimeAttribute(Core::IRefreshTime& object,
                                                 const IConstNamedAttributes& attributes, const char* name)
{
    const char* local = name != nullptr ? name : A::kRefreshTimeMs;
    const int previous = object.GetRefreshTime();
    // Without the attribute, the object's current time stands.
    if (attributes.GetValue(local) != nullptr)
    {
        object.SetRefreshTime(ClampRefreshTime(Containers::GetIntAttribute(attributes, local, previous)));
    }
    const std::string setting = SettingName(attributes, local, false);
    const int flags = setting.empty() ? 0 : m_exposure->GetParamMask(setting.c_str());
    if (flags == 0)
    {
        return true;
    }
    // Written values pass as floats, so that NaN is ignored and the rest clamped, not cast.
    auto wrapper = WrapperOver<TProperty<Core::IRefreshTime, float, float>>(object)
                       .Reads(&Core::IRefreshTime::GetRefreshTime)
                       .Writes(
                           [](Core::IRefreshTime& owner, float value)
                           {
                               if (!std::isnan(value))
                               {
                                   owner.SetRefreshTime(ClampRefreshTime(
                                       DataModel::CaptureValueConversions::TruncateToInt(value)));
                               }
                           })
                       .Make();
    wrapper->GetOwnInfo().CopyFrom(
        DescribeSetting(SettingRows::kRefreshTime, setting.c_str(), static_cast<float>(previous)));
    return m_model->AddParam(setting.c_str(), wrapper.release(), flags, 1);
}

int CSkinModelFactory::ReadDuration(const IConstNamedAttributes& attributes)
{
    const char* text = attributes.GetValue(A::kDurationMs);
    // The default is -1, which is returned as is, so a missing attribute and a literal "-1" both
    // mean "use the default".
    const int duration = Containers::GetIntAttribute(attributes, A::kDurationMs, -1);
    // For example, "250" returns 250, while "0" or "-5" log a warning and return -1.
    if (duration > 0 || duration == -1)
    {
        return duration;
    }
    // Zero or negative: a glide or a history of no length. The element keeps its default.
    LogMessage(IMessageLog::kWarning, (std::string(m_parser->GetCurrentElementName()) + ", '" + text +
                                       "' : Invalid duration. Using default.")
                                          .c_str());
    return -1;
}

System::ITimerProvider* CSkinModelFactory::RequireTimerProvider()
{
    System::ITimerProvider* timers = m_model->GetTimerProvider();
    if (timers == nullptr)
    {
        // The caller must check for null. Only the error is logged here.
        LogMessage(IMessageLog::kError, (std::string(m_parser->GetCurrentElementName()) +
                                         ": cannot be created, the model has no timer.")
                                            .c_str());
    }
    return timers;
}

} // namespace Zindel::SkinEngine
