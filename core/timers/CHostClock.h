// The platform's host clock, shared by the whole process.
#pragma once

#include "core/timers/IHostClock.h"

namespace Zindel::System
{

class CHostClock : public virtual IHostClock
{
public:
    static const CHostClock& GetInstance();

    uint64_t GetAbsoluteTime() const override;
    void GetTimebase(uint32_t& numerator, uint32_t& denominator) const override;
    ~CHostClock() override = default;

private:
    CHostClock();

    uint32_t m_numerator = 1;
    uint32_t m_denominator = 1;
};

} // namespace Zindel::System
