// The recorder of curves over time: sizing, samples and the stored form.
#include "math/swept/CSweptCurvesFunction.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/CTypeSerializer.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/TRuntimeDeSerializer.h"
#include "core/serialization/TVectorSerializer.h"
#include "math/constants/CConstantFunction.h"
#include "math/functions/TypedOperands.h"

#include <cstdint>

namespace Zindel::Math
{

namespace
{

// Registers the recorder with the object factory at load time under IBinaryFunction, so a stored
// typed object with its class id can be created.
[[maybe_unused]] const bool kSweptCurvesFunctionRegistered =
    Runtime::RegisterObjectClass<CSweptCurvesFunction, IBinaryFunction>();

} // namespace

// The default function starts as a constant 0 so GetValue always has something to fall back on; it
// is null only for a moment inside DeSerialize.
CSweptCurvesFunction::CSweptCurvesFunction() : m_defaultFunction(std::make_unique<CConstantFunction>(0.0f)) {}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : IBinaryFunction(other), m_defaultFunction(other.m_defaultFunction->Clone()),
      m_curves(other.m_curves.GetCount()), m_ring(other.m_ring), m_duration(other.m_duration)
{
    // Curves are cloned slot by slot and a null slot stays null; the ring is copied as is, so the
    // copy's slots line up with the source's.
    for (int slot = 0; slot < m_curves.GetCount(); ++slot)
    {
        const IFunction* curve = other.m_curves[slot];
        m_curves[slot] = curve != nullptr ? curve->Clone() : nullptr;
    }
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    DestroyCurves();
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    // An unsized ring writes nothing at all.
    if (!m_ring.IsSized())
    {
        return false;
    }
    using CWriters = Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                          Core::TEqualOperatorCopier>;
    CWriters curves(m_curves.GetCount());
    for (int slot = 0; slot < m_curves.GetCount(); ++slot)
    {
        curves[slot].SetObject(m_curves[slot]);
    }
    // Every write is attempted even after one fails, and the result is true only when all
    // succeeded.
    bool written = stream.WriteInt("version", 1);
    written =
        stream.WriteObject("values", Serialization::TVectorSerializer<CWriters>(curves, "value")) && written;
    written = m_ring.Write(stream, m_duration) && written;
    written = WriteOperand(stream, "defaultValue", m_defaultFunction.get()) && written;
    return written;
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // The old state is cleared first; the default function is put back below before any return.
    DestroyCurves();
    m_curves.SetSize(0, true);
    m_ring.times.SetSize(0, true);
    m_defaultFunction.reset();

    // Read for the record only: old stores without it load.
    int version = 0;
    // The result is ignored, so a store without "version" still loads.
    stream.ReadInt("version", version);

    using CReaders = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>,
                                          Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;
    CReaders curves;
    Serialization::TDynamicVectorDeSerializer<CReaders> curvesReader(curves, "value");
    bool read = stream.ReadObject("values", curvesReader);
    // When "values" cannot be read, the curves it created are deleted and the recorder keeps no
    // slots.
    if (read)
    {
        m_curves.SetSize(curves.GetCount(), true);
    }
    for (int slot = 0; slot < curves.GetCount(); ++slot)
    {
        IFunction* curve = curves[slot].GetObject();
        if (read)
        {
            m_curves[slot] = curve;
        }
        else
        {
            delete curve;
        }
    }

    // The read duration goes through SetDuration, so a negative or NaN value becomes 0.
    float duration = m_duration;
    read = m_ring.Read(stream, duration) && read;
    SetDuration(duration);
    m_defaultFunction = ReadOperand<IFunction>(stream, "defaultValue");
    // A default that is missing or stored as no object is replaced by a constant 0, and the read
    // counts as failed.
    if (m_defaultFunction == nullptr)
    {
        m_defaultFunction = std::make_unique<CConstantFunction>(0.0f);
        read = false;
    }

    // Rings that do not fit the slot count, or a recorded slot without a curve, would make
    // GetValue call through a null pointer, so everything is reset to empty.
    if (!m_ring.IsConsistent(m_curves.GetCount()) || !HasEveryRecordedCurve())
    {
        DestroyCurves();
        m_curves.SetSize(0, true);
        m_ring.Release();
        m_defaultFunction = std::make_unique<CConstantFunction>(0.0f);
        return false;
    }
    return read;
}

void CSweptCurvesFunction::SetPointsCount(unsigned int pointsCount)
{
    DestroyCurves();
    // The slots are emptied to zero and then grown, and each one is set to null, so no pointer to
    // an already destroyed curve survives.
    const int size = m_ring.Resize(pointsCount);
    m_curves.SetSize(0, true);
    m_curves.SetSize(size, true);
    for (int slot = 0; slot < size; ++slot)
    {
        m_curves[slot] = nullptr;
    }
}

void CSweptCurvesFunction::SetDuration(float seconds)
{
    m_duration = seconds > 0.0f ? seconds : 0.0f;
}

void CSweptCurvesFunction::SetDefaultFunction(const IFunction& function)
{
    m_defaultFunction.reset(function.Clone());
}

bool CSweptCurvesFunction::AddCurve(float time, const IFunction& curve)
{
    const int slot = m_ring.Add(time);
    if (slot < 0)
    {
        return false;
    }
    // The clone is made before the slot's old curve is deleted, so a curve passed in that is the
    // recorded one itself is still valid when it is cloned.
    IFunction* clone = curve.Clone();
    delete m_curves[slot];
    m_curves[slot] = clone;
    return true;
}

void CSweptCurvesFunction::DestroyCurves()
{
    for (int slot = 0; slot < m_curves.GetCount(); ++slot)
    {
        delete m_curves[slot];
        m_curves[slot] = nullptr;
    }
}

bool CSweptCurvesFunction::HasEveryRecordedCurve() const
{
    for (int k = 0; k < m_ring.pointsCount; ++k)
    {
        // The difference is formed in 64 bits, so it can go below zero without overflowing an int
        // before Slot turns it into a ring slot.
        if (m_curves[m_ring.Slot(int64_t{m_ring.currentIndex} - k)] == nullptr)
        {
            return false;
        }
    }
    return true;
}

} // namespace Zindel::Math
