// The timed parameter link: the target parameter glides in a straight line to the source's value.
#pragma once

#include "core/timers/CPreciseCPUWatch.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/TCaptureObjectTimeLink.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::DataModel::Objects
{

// The glide runs from the target's value to the source's value clamped to the target's range (the
// maximum tested first), in 250 ms by default, stepped every 50 ms. A NaN source value starts no
// glide; a target that holds NaN takes the end value at the first step.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                            TICaptureObject<float, IConstParamInfo>>
{
public:
    using TSource = TIConstCaptureObject<float, IConstParamInfo>;
    using TTarget = TICaptureObject<float, IConstParamInfo>;

    // Source and target may be null. The clock times the glides (tests pass a manual one).
    CCaptureParamTimeLink(System::ITimerProvider& timers, TSource* source, TTarget* target,
                          const System::IHostClock& clock = System::CPreciseCPUWatch::DefaultClock());
    ~CCaptureParamTimeLink() override = default;

protected:
    bool StartTransition() override;
    bool StepTransition(double fraction) override;

private:
    float m_startValue = 0.0f;
    float m_endValue = 0.0f;
};

} // namespace Zindel::DataModel::Objects
