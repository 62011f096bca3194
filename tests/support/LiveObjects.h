// The live-object count that a test compares against, taken once the objects that outlive any test exist.
#pragma once

namespace ZindelTesting
{

// The count once the calling thread's own objects (its run loop and thread object) and the frameworks'
// process-wide objects (screens, class cursors, system colours, the notification centre) exist: they are
// made on first use and never go, so a count taken before a test first used them would never come back.
long LiveObjectsBaseline();

} // namespace ZindelTesting
