// Storable test objects of a small curve interface, registered with the object factory.
#pragma once

#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"

namespace FakeCurves
{

class ICurve : public virtual Zindel::Serialization::ITypeSerializable
{
public:
    static constexpr const char* kInterfaceId = "{0B7E2D40-5A61-4c0e-9F3A-7D1C2B3A4E50}";

    virtual float GetValue(float x) const = 0;
    virtual ICurve* Clone() const = 0;
};

// slope x; stores "slope" and fails to read without it. Counts its live instances so tests can
// prove that a failed read destroys what it created.
class CLine : public virtual ICurve
{
public:
    static constexpr const char* kClassId = "{6A1F3C22-90B4-4d8e-A5C7-1E2F3D4B5C61}";

    explicit CLine(float slope = 1.0f) : m_slope(slope) {}

    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Zindel::Serialization::IReadDataStream& stream) override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override { return m_slope * x; }
    ICurve* Clone() const override { return new CLine(*this); }

    static int GetLiveCount();

private:
    // Counts in its constructors and destructor, so that CLine keeps its implicit copy.
    struct CLiveCount
    {
        CLiveCount();
        CLiveCount(const CLiveCount&);
        ~CLiveCount();
    };

    CLiveCount m_live;
    float m_slope;
};

// Registered only as itself, not as an ICurve.
class CUnlistedCurve : public virtual ICurve
{
public:
    static constexpr const char* kClassId = "{D3C4B5A6-1234-4abc-8DEF-0123456789AB}";

    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float) const override { return 0.0f; }
    ICurve* Clone() const override { return new CUnlistedCurve(*this); }
};

// A class that cannot tell its id.
class CAnonymousCurve : public virtual ICurve
{
public:
    bool Serialize(Zindel::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("never", 1);
    }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return nullptr; }
    float GetValue(float) const override { return 0.0f; }
    ICurve* Clone() const override { return new CAnonymousCurve(*this); }
};

} // namespace FakeCurves
