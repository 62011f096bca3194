// A plain observable on/off setting that a skin can bind to.
#pragma once

#include "core/events/CEventProvider.h"
#include "datamodel/capture/IBool.h"

#include <atomic>

namespace Zindel::DataModel
{

// Destroying it notifies nothing.
class CBool : public virtual IBool
{
public:
    explicit CBool(bool value);
    CBool(const CBool&) = delete;
    CBool& operator=(const CBool&) = delete;

    bool GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    ~CBool() override = default;
    void SetValue(bool value) override;

private:
    // Read from other threads (the plug-in's use-global flags are read by settings listeners).
    std::atomic<bool> m_value;
    Core::CEventProvider m_changedEvent;
};

} // namespace Zindel::DataModel
