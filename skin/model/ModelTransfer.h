// Loading a model file into a skin model, and bringing one model's objects into another or out again.
#pragma once

#include "core/log/IMessageLog.h"
#include "skin/model/ISkinModel.h"

namespace Zindel::SkinEngine
{

// Parses and builds the file into the model (pre-parse first, so only what the file refers to is
// built); the reasons of a failure go to the log. True when it was parsed and built.
bool LoadSkinModel(const char* path, ISkinModel& target, Core::IMessageLog* log);

// Files every exposed object of the source in the target's dictionary, not owned, as "name.id" (the bare
// id when the source has no name). With an exposure, only the names whose curve mask is not 0. True when
// every object offered was added; a refused one does not stop the others.
bool ExportExposedObjects(ISkinModel& target, ISkinModel& source, const ISkinModelExposure* exposure);

// Forgets in the target every id that the source's dictionary holds; ids the target lacks are ignored.
void RemoveModelObjects(ISkinModel& target, ISkinModel& source);

// Publishes each exposed object of the source in the target through a multi-thread proxy, writable
// where the object is, named as ExportExposedObjects names it, with the exposure's mask (7 without one;
// a string's mask only decides whether it is published). Runs on the target's thread and returns once
// every proxy is connected on the source's thread; the target owns the proxies. True when every add
// succeeded; a taken name fails its add and the walk goes on.
bool AddModelMTProxies(ISkinModel& target, ISkinModel& source, const ISkinModelExposure* exposure);

} // namespace Zindel::SkinEngine
