// The component definition: what makes a component of the effect this product, given by each component.
#pragma once

#include "core/runtime/CProductInfo.h"
#include "dsp/IFilter.h"
#include "plugin/gui/IPluginGUI.h"
#include "plugin/model/IAudioPluginModel.h"

#include <memory>

namespace ZindelExt::AUPlugin
{

// The effect calls these while it is built, in the order product information, GUI object, plug-in
// model, refresh rate, filter. Each component defines all of them once.

// The component's product record, built during static initialisation and kept for the process.
const Zindel::DataModel::Objects::IConstProductInfo& GetPluginProductInfo();
// A new GUI object, which the plug-in internals come to own.
std::unique_ptr<Zindel::Audio::Plugin::IPluginGUI> CreatePluginGUI();
// A new plug-in model, which the plug-in internals come to own; null gives one without skin models.
std::unique_ptr<Zindel::Audio::Plugin::IAudioPluginModel> CreatePluginModel();
// Output updates per second.
double GetPluginOutputRefreshRate();
// A new filter, which the plug-in internals come to own; never null.
std::unique_ptr<Zindel::Audio::DSP::IFilter> CreatePluginFilter();
// Whether a mono-in, mono-out configuration is offered besides the filter's own.
bool HasPluginExtraMonoChannelConfig();

// The outside Cocoa view: its bundle in the component's "Resources" folder and its factory class.
const char* GetCocoaViewBundleName();
const char* GetCocoaViewFactoryClassName();

} // namespace ZindelExt::AUPlugin
