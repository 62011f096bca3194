// The storable test curves and their registration.
#include "FakeCurves.h"

#include "core/runtime/TObjectFactory.h"

namespace FakeCurves
{

namespace
{

// Shared by every CLiveCount. GetLiveCount reports it, so tests can check that the curves they
// created were destroyed.
int liveLines = 0;

// Run during static initialization: CLine is registered as an ICurve, and CUnlistedCurve only as
// its own class.
[[maybe_unused]] const bool kLineRegistered = Zindel::Runtime::RegisterObjectClass<CLine, ICurve>();
[[maybe_unused]] const bool kUnlistedRegistered = Zindel::Runtime::RegisterObjectClass<CUnlistedCurve>();

} // namespace

CLine::CLiveCount::CLiveCount()
{
    ++liveLines;
}

// The copy constructor counts too, so copies made by Clone are included.
CLine::CLiveCount::CLiveCount(const CLiveCount&)
{
    ++liveLines;
}

CLine::CLiveCount::~CLiveCount()
{
    --liveLines;
}

bool CLine::Serialize(Zindel::Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("slope", m_slope);
}

bool CLine::DeSerialize(const Zindel::Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("slope", m_slope);
}

int CLine::GetLiveCount()
{
    return liveLines;
}

} // namespace FakeCurves
