// Loading a model file into a skin model, and bringing one model's objects into another or out again.
#include "skin/model/ModelTransfer.h"

#include "datamodel/proxies/MTProxies.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModelFactory.h"

#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace
{

// AskMask returns this mask for every kind when no exposure is given.
constexpr int kAllMask = 7;

// The name under which another model publishes an object of this one.
std::string ComposeName(const ISkinModel& source, const char* id)
{
    const char* modelName = source.GetName();
    // For example, a model named "synth" with id "gain" gives "synth.gain"; an unnamed model gives
    // "gain". A null id adds nothing after the dot.
    std::string name = modelName != nullptr ? modelName : "";
    if (!name.empty())
    {
        name += '.';
    }
    name += id != nullptr ? id : "";
    return name;
}

// Walks the source's exposed objects with their composed names.
template <class F>
void ForEachExposed(ISkinModel& source, F&& visit)
{
    ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjectsDictionary();
    // Two iterators over the same dictionary advance together, so the n-th object is visited with
    // the n-th id. The walk ends as soon as either one ends.
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> objects(exposed.CreateIterator());
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(exposed.CreateIdIterator());
    objects->First();
    ids->First();
    for (; !objects->IsEnd() && !ids->IsEnd(); objects->Next(), ids->Next())
    {
        visit(ComposeName(source, ids->GetValue()), *objects->GetCurrent());
    }
}

enum class EMask
{
    kSurface,
    kCurve,
    kParam,
    kString,
};

// Strings are asked through GetMask, not a mask of their own, and any non-zero answer becomes the
// full mask.
int AskMask(const ISkinModelExposure* exposure, EMask kind, const char* name)
{
    if (exposure == nullptr)
    {
        return kAllMask;
    }
    switch (kind)
    {
    case EMask::kSurface:
        return exposure->GetSurfaceMask(name);
    case EMask::kCurve:
        return exposure->GetCurveMask(name);
    case EMask::kParam:
        return exposure->GetParamMask(name);
    case EMask::kString:
        // A string is published whole or not at all.
        return exposure->GetMask(name) != 0 ? kAllMask : 0;
    }
    // Reached only for a value outside the enumerators; such a value publishes nothing.
    return 0;
}

// One walk is shared by every visit, so result stays false once any add has failed. readingSide is
// the target's thread invoker and sourceSide is the source's.
struct CProxyWalk
{
    ISkinModel& target;
    const ISkinModelExposure* exposure;
    System::IThreadInvoker* readingSide;
    System::IThreadInvoker* sourceSide;
    bool result = true;

    // False when the object lacks I; else the entry is settled (published or passed over by its mask).
    template <class TFiled>
    using TAdd = bool (ISkinModel::*)(const char*, TFiled*, int, int);

    template <class I, class TProxy, class TFiled>
    bool TryKind(Runtime::IDynamicObject& object, const std::string& name, EMask kind, TAdd<TFiled> add)
    {
        // The member is looked up by I's own id. A null member means the object does not offer I,
        // and the caller goes on to the next kind.
        auto* member = static_cast<I*>(object.GetMember(Runtime::TIdOf<I>::kId));
        if (member == nullptr)
        {
            return false;
        }
        const int mask = AskMask(exposure, kind, name.c_str());
        // A zero mask still returns true. This ends the chain of kinds, so the object is passed
        // over rather than published as a weaker kind.
        if (mask != 0)
        {
            // The model owns the proxy from here, also when the add fails.
            auto* proxy = new TProxy(member, readingSide, sourceSide);
            // The add is evaluated before result, so every add runs even after an earlier one
            // failed. The final argument, 1, hands ownership to the target.
            result = (target.*add)(name.c_str(), static_cast<TFiled*>(proxy), mask, 1) && result;
        }
        return true;
    }

    // The writable interface of each kind is tried before the read-only one.
    void Visit(const std::string& name, Runtime::IDynamicObject& object)
    {
        using namespace DataModel;
        (void)(TryKind<TSurface, CSurfaceMTProxy, TSurfaceProxy>(object, name, EMask::kSurface,
                                                                 &ISkinModel::AddSurface) ||
               TryKind<TConstSurface, CConstSurfaceMTProxy, TConstSurfaceProxy>(
                   object, name, EMask::kSurface, &ISkinModel::AddReadOnlySurface) ||
               TryKind<TCurve, CCurveMTProxy, TCurveProxy>(object, name, EMask::kCurve,
                                                           &ISkinModel::AddCurve) ||
               TryKind<TConstCurve, CConstCurveMTProxy, TConstCurveProxy>(object, name, EMask::kCurve,
                                                                          &ISkinModel::AddReadOnlyCurve) ||
               TryKind<TParam, CParamMTProxy, TParamProxy>(object, name, EMask::kParam,
                                                           &ISkinModel::AddParam) ||
               TryKind<TConstParam, CConstParamMTProxy, TConstParamProxy>(object, name, EMask::kParam,
                                                                          &ISkinModel::AddReadOnlyParam) ||
               TryKind<TString, CStringMTProxy, TStringProxy>(object, name, EMask::kString,
                                                              &ISkinModel::AddString) ||
               TryKind<TConstString, CConstStringMTProxy, TConstStringProxy>(object, name, EMask::kString,
                                                                             &ISkinModel::AddReadOnlyString));
    }
};

} // namespace

bool LoadSkinModel(const char* path, ISkinModel& target, Core::IMessageLog* log)
{
    // The parser and factory live only for this call; what they build stays in the target.
    CSkinParser parser(log);
    CSkinModelFactory factory(log, parser, target);
    return factory.ParseModel(path, true);
}

bool ExportExposedObjects(ISkinModel& target, ISkinModel& source, const ISkinModelExposure* exposure)
{
    ISkinDynamicObjectsDictionary& objects = target.GetObjectsDictionary();
    bool result = true;
    ForEachExposed(source,
                   [&](const std::string& name, Runtime::IDynamicObject& object)
                   {
                       // Whatever kind the object is, only its curve mask is asked.
                       if (exposure == nullptr || exposure->GetCurveMask(name.c_str()) != 0)
                       {
                           // Ownership 0 leaves the object with the source. Calling the add first
                           // keeps a refused object from skipping the later ones.
                           result = objects.AddObject(name.c_str(), &object, 0) && result;
                       }
                   });
    return result;
}

void RemoveModelObjects(ISkinModel& target, ISkinModel& source)
{
    // This walks the source's whole objects dictionary, not only its exposed objects.
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(
        source.GetObjectsDictionary().CreateIdIterator());
    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        target.RemoveObject(ids->GetValue());
    }
}

bool AddModelMTProxies(ISkinModel& target, ISkinModel& source, const ISkinModelExposure* exposure)
{
    // The target's invoker is the reading side, and the source's invoker is the side the proxied
    // objects live on.
    CProxyWalk walk{target, exposure, target.GetThreadInvoker(), source.GetThreadInvoker()};
    if (walk.readingSide == nullptr || walk.sourceSide == nullptr)
    {
        // Without both threads there is nothing to carry values between.
        return false;
    }
    // Each exposed object gets at most one proxy, chosen by Visit's order of kinds.
    ForEachExposed(source, [&](const std::string& name, Runtime::IDynamicObject& object)
                   { walk.Visit(name, object); });
    return walk.result;
}

} // namespace Zindel::SkinEngine
