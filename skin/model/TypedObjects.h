// The lookup of a model object by id as one of its interfaces, with the words that name each interface
// in the lookup errors.
#pragma once

#include "core/events/IValueChangedEventProvider.h"
#include "core/runtime/TIdOf.h"
#include "core/string/CCharString.h"
#include "datamodel/actions/IConstAction.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/collections/ICollection.h"
#include "datamodel/objects/IConstCurveInfo.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "datamodel/objects/IConstStringInfo.h"
#include "datamodel/objects/IConstSurfaceInfo.h"
#include "skin/document/CDynamicObjectsDictionary.h"

namespace Zindel::SkinEngine
{

using TConstParam = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
using TParam = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
using TConstCurve =
    DataModel::TIConstCaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using TCurve = DataModel::TICaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using TConstSurface =
    DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using TSurface =
    DataModel::TICaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using TConstString = DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>;
using TString = DataModel::TICaptureObject<const char*, DataModel::Objects::IConstStringInfo>;

// The word of an interface in "Unknown <word> identifier": defined for the interfaces that are looked up
// by id, the same ones whose ids TIdOf gives.
template <class I>
struct TTypeWordOf;

#define ZINDEL_TYPE_WORD(Interface, Word)                                                                    \
    template <>                                                                                              \
    struct TTypeWordOf<Interface>                                                                            \
    {                                                                                                        \
        static constexpr const char* kWord = Word;                                                           \
    }

ZINDEL_TYPE_WORD(TParam, "parameter");
ZINDEL_TYPE_WORD(TCurve, "curve");
ZINDEL_TYPE_WORD(TSurface, "surface");
ZINDEL_TYPE_WORD(TString, "string");
ZINDEL_TYPE_WORD(DataModel::ICollection, "collection");
ZINDEL_TYPE_WORD(TConstParam, "read only parameter");
ZINDEL_TYPE_WORD(TConstCurve, "read only curve");
ZINDEL_TYPE_WORD(TConstSurface, "read only surface");
ZINDEL_TYPE_WORD(TConstString, "read only string");
ZINDEL_TYPE_WORD(DataModel::IConstCollection, "read only collection");
ZINDEL_TYPE_WORD(DataModel::Objects::IConstParamInfo, "parameter info");
ZINDEL_TYPE_WORD(DataModel::Objects::IConstAction, "action");

#undef ZINDEL_TYPE_WORD

// Logs a lookup error (type 0, level 0): the id (a null one as ""), then the pieces, run together.
void LogLookupError(Core::IMessageLog& log, const char* id, const char* before, const char* word,
                    const char* after);

// The object filed under the id, as I; null when the id is null or absent, or the object lacks I. With
// logErrors and a dictionary that has a log, a failure logs why. Allocates only to report a failure.
template <class I>
I* GetTypedObject(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    Runtime::IDynamicObject* object = dictionary.GetObject(id);
    Core::IMessageLog* log = logErrors ? dictionary.GetMessageLog() : nullptr;
    if (object == nullptr)
    {
        if (log != nullptr)
        {
            LogLookupError(*log, id, ": Unknown identifier (object does not exist).", nullptr, nullptr);
        }
        return nullptr;
    }
    // Members are filed as pointers to I, so the untyped pointer converts straight back.
    I* typed = static_cast<I*>(object->GetMember(Runtime::TIdOf<I>::kId));
    if (typed == nullptr && log != nullptr)
    {
        LogLookupError(*log, id, ": Unknown ", TTypeWordOf<I>::kWord, " identifier (wrong object type).");
    }
    return typed;
}

} // namespace Zindel::SkinEngine
