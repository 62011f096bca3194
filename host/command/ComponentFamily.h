// The channels a unit takes, and the components of one family that lie side by side, for a render that
// names the component to use instead.
#pragma once

#include "platform/AudioToolbox/AudioUnitProperties.h"

#include <string>
#include <vector>

namespace Zindel::Host
{

// The unit takes `channels` in and out, by its channel configurations (none: it takes any).
bool TakesChannels(const std::vector<AUChannelInfo>& pairs, int channels);

// The file name of a component of the same family beside `componentPath` that takes `channels` in and
// out, else empty. The family is the name without its last capitalised word ("Halvex" of "HalvexStereo"):
// its members are the folder's "<family><word>.so" files (a component's own libraries carry a second
// dot), each opened only to ask, on the way to refusing the input.
std::string FindComponentBeside(const std::string& componentPath, int channels);

} // namespace Zindel::Host
