// The plug-in's live objects published in a skin model under fixed names, and the loading of the
// plug-in's own model file.
#pragma once

#include "core/events/ICommand.h"
#include "core/log/IMessageLog.h"
#include "plugin/gui/IPluginGUIConnections.h"
#include "skin/model/ISkinModel.h"

namespace Zindel::Audio::Plugin
{

// Publishes "dsp.input%d", "dsp.output%d", "dsp.output_curve%d" (each with a ".paused" companion),
// "midi.last_message" with ".channel" and ".cc", and the "midi.input%d." and "midi.output%d." setting
// values, each only where the exposure (null: every name, mask 7) references it. Everything made
// belongs to the model. The listeners (each may be null) are connected to value-changed events of the
// input and setting proxies and run on the model's timer thread; they must outlive what the model holds.
// The two settings listeners run only after a write through a published setting value, never for a
// change that the proxies pick up from the settings themselves.
// Nothing is published without host parameters or a timer provider, nothing "midi." without a MIDI
// controller; missing output collections count as empty, and a setting without a parameter of its
// index is passed over.
void PublishPluginObjects(const IPluginGUIConnections& connections, SkinEngine::ISkinModel& model,
                          const SkinEngine::ISkinModelExposure* exposure, Core::ICommand* inputValueListener,
                          Core::ICommand* inputEditListener, Core::ICommand* midiInputSettingsListener,
                          Core::ICommand* midiOutputSettingsListener);

// Pre-parses the file into the model's exposure, publishes the plug-in objects, imports the shared
// model's exposed objects (when given) and builds. A failed pre-parse publishes nothing. True when the
// pre-parse and the build succeeded; the reasons of a failure go to the log.
bool LoadPluginSkinModel(const char* path, SkinEngine::ISkinModel& model,
                         const IPluginGUIConnections& connections, Core::IMessageLog* log,
                         Core::ICommand* inputValueListener, Core::ICommand* inputEditListener,
                         SkinEngine::ISkinModel* sharedModel);

} // namespace Zindel::Audio::Plugin
