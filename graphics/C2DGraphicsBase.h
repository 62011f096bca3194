// The base of every drawer: its size, the size-changed event and the redraw-request event.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TArgEventProvider.h"
#include "core/graphics/I2DGraphics.h"

namespace Zindel::Graphics
{

// Drawers live on the GUI thread; listeners run in connection order on the thread that changed the drawer.
class C2DGraphicsBase : public virtual I2DGraphics
{
public:
    using TRedrawRequestEvent = Zindel::Core::TIArgEventProvider<const Zindel::Core::C2DRectangle&>;

    C2DGraphicsBase() = default;
    C2DGraphicsBase(const C2DGraphicsBase&) = delete;
    C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;
    ~C2DGraphicsBase() override = default;

    TRedrawRequestEvent& GetRedrawRequestEvent() override { return m_redrawRequestEvent; }
    // Compared before negative components are replaced by 0, so asking again for a negative size notifies
    // again although the stored size stays the same.
    void SetSize(const Zindel::Core::C2DSize& size) override;
    Zindel::Core::C2DSize GetSize() const override { return m_size; }
    Zindel::Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }

protected:
    // Asks for a redraw of the whole area, (0, 0) to the current size.
    void RequestRedraw() const;
    // Asks for a redraw of any rectangle: drawers made of inner drawers pass their requests on through it.
    const Zindel::Core::TIArgNotify<const Zindel::Core::C2DRectangle&>& GetRedrawRequestNotifier() const
    {
        return m_redrawRequestEvent;
    }

    // The setter pattern of the drawers: stores a different value and asks for a redraw; true when it did.
    template <class T>
    bool SetAndRedraw(T& stored, const T& value)
    {
        if (stored == value)
        {
            return false;
        }
        stored = value;
        RequestRedraw();
        return true;
    }

private:
    Zindel::Core::C2DSize m_size;
    Zindel::Core::CEventProvider m_sizeChangedEvent;
    // Declared last so it is destroyed first.
    Zindel::Core::TArgEventProvider<const Zindel::Core::C2DRectangle&> m_redrawRequestEvent;
};

} // namespace Zindel::Graphics
