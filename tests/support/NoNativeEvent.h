// The native part of an event made by a test: no message behind it, and resending it does nothing.
#pragma once

#include "gui/IEvent.h"

namespace ZindelTesting
{

class CNoNativeEvent : public Zindel::GUI::INativeEvent
{
public:
    void CallSuper(void*) override {}
    void* GetReceiver() const override { return nullptr; }
    const void* GetSelector() const override { return nullptr; }
    void* GetNSEvent() const override { return nullptr; }
    void* GetExtraArgument() const override { return nullptr; }
};

} // namespace ZindelTesting
