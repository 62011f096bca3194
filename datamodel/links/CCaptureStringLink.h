// The link that makes one string object follow another.
#pragma once

#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/TCaptureObjectLink.h"
#include "datamodel/objects/IConstStringInfo.h"

namespace Zindel::DataModel::Objects
{

// Copies the source's text into the target, which notifies only when the text differs from its own.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                                     TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using TSource = TIConstCaptureObject<const char*, IConstStringInfo>;
    using TTarget = TICaptureObject<const char*, IConstStringInfo>;

    // Either may be null: the skin model connects both later, by id.
    CCaptureStringLink(TSource* source, TTarget* target) : TCaptureObjectLink(source, target) {}
    ~CCaptureStringLink() override = default;
};

} // namespace Zindel::DataModel::Objects
