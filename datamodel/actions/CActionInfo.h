// The standard description of an action, which may own the graphics shown for it.
#pragma once

#include "core/ownership/TOwnership.h"
#include "core/runtime/CObjectInfo.h"
#include "datamodel/actions/IConstActionInfo.h"

namespace Zindel::DataModel::Objects
{

// Name and comment are those of CObjectInfo (copied, "" for null; the setters notify the changed
// event, CopyFrom copies the two texts only). Setting the graphics notifies nothing.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    explicit CActionInfo(const char* name = nullptr, const char* comment = nullptr,
                         const Graphics::I2DGraphics* graphics = nullptr, int owned = 0);
    CActionInfo(const CActionInfo&) = delete;
    CActionInfo& operator=(const CActionInfo&) = delete;

    // Destroys the graphics when it is owned, then the texts.
    ~CActionInfo() override = default;
    const Graphics::I2DGraphics* GetGraphics() const override;
    // Destroys the previous graphics when it was owned, unless it is the one given again.
    void SetGraphics(const Graphics::I2DGraphics* graphics, int owned) override;

private:
    Core::TOwnership<const Graphics::I2DGraphics> m_graphics;
};

} // namespace Zindel::DataModel::Objects
