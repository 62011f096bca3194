// The native views adopted by widget adapters, each with its adapter.
#pragma once

#include "core/system/CCriticalSection.h"
#include "platform/objc/objc.h"

#include <unordered_map>

namespace Zindel::GUI
{

class CWidgetRoot;

namespace OSXGUIUtils
{

// Made empty when the component loads and destroyed at its exit; any thread may ask it. Adapters are held
// as the widget root they share with every native widget, the type of a view's owner.
class CAdoptedViews
{
public:
    CAdoptedViews();
    CAdoptedViews(const CAdoptedViews&) = delete;
    CAdoptedViews& operator=(const CAdoptedViews&) = delete;
    ~CAdoptedViews();

    static CAdoptedViews& GetInstance();

    // A view has one adapter: a second one replaces the first.
    void Add(id view, CWidgetRoot* adapter);
    void Remove(id view);
    // Null when the view is not adopted.
    CWidgetRoot* Find(id view);
    int GetCount();

private:
    System::CCriticalSection m_lock;
    std::unordered_map<id, CWidgetRoot*> m_adapters;
};

} // namespace OSXGUIUtils

} // namespace Zindel::GUI
