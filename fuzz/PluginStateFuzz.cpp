// Fuzzes the plug-in state a host hands back: the stereo component restores the entry, then saves a state
// that keeps its entry and reads back to the same text.
#include "FuzzSupport.h"

#include "host/CAudioUnitInstance.h"
#include "host/CComponentLibrary.h"
#include "plugin/CTestHome.h"
#include "support/PluginStateEntry.h"

#include <memory>
#include <string>
#include <vector>

using Zindel::Host::CAudioUnitInstance;
using Zindel::Host::CCFObject;
using Zindel::Host::CComponentLibrary;

namespace
{

// One instance for the whole run (opening one per input would cost most of the time), and a state of
// it as a host saved it, whose plug-in entry each input replaces.
struct CUnit
{
    CUnit()
    {
        std::string error;
        library = CComponentLibrary::Load(ZINDEL_HALVEX_STEREO_PATH, error);
        FuzzSupport::Check(library != nullptr, "the component loads");
        unit = std::make_unique<CAudioUnitInstance>(library);
        FuzzSupport::Check(unit->Open() == noErr, "the unit opens");
        FuzzSupport::Check(unit->SaveState(saved) == noErr, "the unit saves its state");
    }

    PluginTests::CTestHome home;
    std::shared_ptr<CComponentLibrary> library;
    std::unique_ptr<CAudioUnitInstance> unit;
    CCFObject saved;
};

// Closed at exit, so that the leak check finds the instance gone.
CUnit& Unit()
{
    static CUnit unit;
    return unit;
}

int Target(const uint8_t* data, size_t size)
{
    CUnit& unit = Unit();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzSupport::Check(unit.unit->RestoreState(TestSupport::WithPluginStateBytes(unit.saved, bytes).Get()) ==
                           noErr,
                       "a class-info state with any entry restores");
    CCFObject first;
    FuzzSupport::Check(unit.unit->SaveState(first) == noErr, "the unit saves");
    const std::string entry = TestSupport::PluginStateBytes(first);
    FuzzSupport::Check(!entry.empty(), "the saved state keeps the plug-in entry");
    FuzzSupport::Check(unit.unit->RestoreState(first.Get()) == noErr, "the saved state restores");
    CCFObject second;
    FuzzSupport::Check(unit.unit->SaveState(second) == noErr, "the unit saves again");
    FuzzSupport::Check(TestSupport::PluginStateBytes(second) == entry,
                       "a saved state reads back to the same entry");
    return 0;
}

std::vector<std::string> Seeds()
{
    CUnit& unit = Unit();
    std::vector<std::string> seeds{TestSupport::PluginStateBytes(unit.saved)};
    // A preset's state too, with other values throughout.
    if (unit.unit->SetPresentPreset(3) == noErr)
    {
        CCFObject preset;
        if (unit.unit->SaveState(preset) == noErr)
        {
            seeds.push_back(TestSupport::PluginStateBytes(preset));
        }
    }
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
