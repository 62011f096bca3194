// The recorder of a value over time: sizing, samples and the stored form.
#include "math/swept/CSweptValues.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/TVectorSerializer.h"

#include <algorithm>
#include <cmath>

namespace Zindel::Math
{

namespace
{

// Records one value per sample time in a ring kept the same size as CSweptRing's times, so each
// slot the time ring hands out indexes the value ring too. GetValue reads either the latest value
// or a linear blend of two neighbours, as LookBack picks. Registration with the object factory
// runs at load and makes the class creatable as an IFunction.
[[maybe_unused]] const bool kSweptValuesRegistered = Runtime::RegisterObjectClass<CSweptValues, IFunction>();

using CFloatRing = CSweptRing::CFloatRing;

} // namespace

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (!m_ring.IsSized())
    {
        return false;
    }
    bool written = stream.WriteInt("version", 1);
    written = stream.WriteObject("values", Serialization::TVectorSerializer<CFloatRing>(m_values, "value")) &&
              written;
    written = m_ring.Write(stream, m_duration) && written;
    written = stream.WriteFloat("defaultValue", m_defaultValue) && written;
    return written;
}

bool CSweptValues::DeSerialize(const Serialization::IReadDataStream& stream)
{
    m_values.SetSize(0, true);
    m_ring.times.SetSize(0, true);
    int version = 0;
    bool read = stream.ReadInt("version", version);
    Serialization::TDynamicVectorDeSerializer<CFloatRing> values(m_values, "value");
    read = stream.ReadObject("values", values) && read;
    // Starting from the current duration keeps it when the stored one fails to read. SetDuration
    // then turns a negative or NaN stored duration into 0.
    float duration = m_duration;
    read = m_ring.Read(stream, duration) && read;
    SetDuration(duration);
    read = stream.ReadFloat("defaultValue", m_defaultValue) && read;
    // Rings that disagree, such as 8 values against 4 times, are dropped whatever the reads
    // returned.
    if (!m_ring.IsConsistent(m_values.GetCount()))
    {
        m_values.SetSize(0, true);
        m_ring.Release();
        m_defaultValue = 0.0f;
        return false;
    }
    return read;
}

void CSweptValues::SetPointsCount(unsigned int pointsCount)
{
    const int size = m_ring.Resize(pointsCount);
    m_values.SetSize(0, true);
    // The value ring takes exactly the time ring's size, so every slot Add returns is valid here
    // too.
    m_values.SetSize(size, true);
    std::fill(m_values.GetData(), m_values.GetData() + size, 0.0f);
}

void CSweptValues::SetDuration(float seconds)
{
    m_duration = seconds > 0.0f ? seconds : 0.0f;
}

bool CSweptValues::AddPoint(float time, float value)
{
    const int slot = m_ring.Add(time);
    if (slot < 0)
    {
        return false;
    }
    m_values[slot] = value;
    return true;
}

} // namespace Zindel::Math
