// NSTabView with its items.
#include "platform/AppKit/NSTabView.h"
#include "platform/AppKit/AppKitPrivate.h"

#include <algorithm>
#include <vector>

namespace Zindel::Platform::AppKit
{

namespace
{

struct CTabViewItemState
{
    static constexpr const char* kClassName = "NSTabViewItem";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CTabViewItemState() = default;
    CTabViewItemState(const CTabViewItemState&) = delete;
    CTabViewItemState& operator=(const CTabViewItemState&) = delete;
    ~CTabViewItemState()
    {
        Clear(identifier);
        Clear(label);
        Clear(view);
    }

    id identifier = nullptr;
    id label = nullptr;
    id view = nullptr;
    // Not retained: the tab view holds the item.
    id tabView = nullptr;
};

struct CTabViewState
{
    static constexpr const char* kClassName = "NSTabView";
    static constexpr const char* kSuperclassName = "NSView";
    static void AddMethods(Class cls);

    CTabViewState() = default;
    CTabViewState(const CTabViewState&) = delete;
    CTabViewState& operator=(const CTabViewState&) = delete;
    ~CTabViewState()
    {
        const std::vector<id> held = std::move(items);
        for (const id item : held)
        {
            if (CTabViewItemState* itemState = GetState<CTabViewItemState>(item))
            {
                itemState->tabView = nullptr;
            }
            CFRelease(item);
        }
    }

    // Retained, in order.
    std::vector<id> items;
    id selected = nullptr;
};

CTabViewItemState* ItemState(id item)
{
    return GetState<CTabViewItemState>(item);
}

id InitWithIdentifier(id self, SEL, id identifier)
{
    if (CTabViewItemState* state = ItemState(self))
    {
        Assign(state->identifier, identifier);
        if (state->label == nullptr)
        {
            state->label = NewString("");
        }
    }
    return self;
}

void SetLabel(id self, SEL, id label)
{
    if (CTabViewItemState* state = ItemState(self))
    {
        const id copy = NewString(StringText(label).c_str());
        Assign(state->label, copy);
        CFRelease(copy);
    }
}

template <id CTabViewItemState::*Field>
id ItemField(id self, SEL)
{
    const CTabViewItemState* state = ItemState(self);
    return state != nullptr ? state->*Field : nullptr;
}

void SetItemView(id self, SEL, id view)
{
    if (CTabViewItemState* state = ItemState(self))
    {
        Assign(state->view, view);
    }
}

CTabViewState* TabState(id tabView)
{
    return GetState<CTabViewState>(tabView);
}

void SelectTabViewItem(id self, SEL, id item)
{
    CTabViewState* state = TabState(self);
    if (state == nullptr || std::find(state->items.begin(), state->items.end(), item) == state->items.end() ||
        state->selected == item)
    {
        return;
    }
    if (const CTabViewItemState* old = ItemState(state->selected); old != nullptr && old->view != nullptr)
    {
        ZindelSend<void>(old->view, Sel("removeFromSuperview"));
    }
    state->selected = item;
    if (const CTabViewItemState* now = ItemState(item); now != nullptr && now->view != nullptr)
    {
        ZindelSend<void>(self, Sel("addSubview:"), now->view);
    }
}

void AddTabViewItem(id self, SEL, id item)
{
    CTabViewState* state = TabState(self);
    CTabViewItemState* itemState = ItemState(item);
    if (state == nullptr || itemState == nullptr || itemState->tabView != nullptr)
    {
        return;
    }
    CFRetain(item);
    state->items.push_back(item);
    itemState->tabView = self;
}

void RemoveTabViewItem(id self, SEL op, id item)
{
    CTabViewState* state = TabState(self);
    if (state == nullptr)
    {
        return;
    }
    const auto found = std::find(state->items.begin(), state->items.end(), item);
    if (found == state->items.end())
    {
        return;
    }
    if (state->selected == item)
    {
        if (const CTabViewItemState* old = ItemState(item); old != nullptr && old->view != nullptr)
        {
            ZindelSend<void>(old->view, Sel("removeFromSuperview"));
        }
        state->selected = nullptr;
    }
    state->items.erase(found);
    if (CTabViewItemState* itemState = ItemState(item))
    {
        itemState->tabView = nullptr;
    }
    CFRelease(item);
    if (state->selected == nullptr && !state->items.empty())
    {
        SelectTabViewItem(self, op, state->items.front());
    }
}

NSInteger NumberOfTabViewItems(id self, SEL)
{
    const CTabViewState* state = TabState(self);
    return state != nullptr ? static_cast<NSInteger>(state->items.size()) : 0;
}

id TabViewItemAtIndex(id self, SEL, NSInteger index)
{
    const CTabViewState* state = TabState(self);
    if (state == nullptr || index < 0 || static_cast<size_t>(index) >= state->items.size())
    {
        return nullptr;
    }
    return state->items[static_cast<size_t>(index)];
}

id SelectedTabViewItem(id self, SEL)
{
    const CTabViewState* state = TabState(self);
    return state != nullptr ? state->selected : nullptr;
}

void CTabViewItemState::AddMethods(Class cls)
{
    AddMethod(cls, "initWithIdentifier:", ZindelIMP(&InitWithIdentifier));
    AddMethod(cls, "setLabel:", ZindelIMP(&SetLabel));
    AddMethod(cls, "label", ZindelIMP(&ItemField<&CTabViewItemState::label>));
    AddMethod(cls, "identifier", ZindelIMP(&ItemField<&CTabViewItemState::identifier>));
    AddMethod(cls, "setView:", ZindelIMP(&SetItemView));
    AddMethod(cls, "view", ZindelIMP(&ItemField<&CTabViewItemState::view>));
    AddMethod(cls, "tabView", ZindelIMP(&ItemField<&CTabViewItemState::tabView>));
}

void CTabViewState::AddMethods(Class cls)
{
    AddMethod(cls, "addTabViewItem:", ZindelIMP(&AddTabViewItem));
    AddMethod(cls, "removeTabViewItem:", ZindelIMP(&RemoveTabViewItem));
    AddMethod(cls, "numberOfTabViewItems", ZindelIMP(&NumberOfTabViewItems));
    AddMethod(cls, "tabViewItemAtIndex:", ZindelIMP(&TabViewItemAtIndex));
    AddMethod(cls, "selectTabViewItem:", ZindelIMP(&SelectTabViewItem));
    AddMethod(cls, "selectedTabViewItem", ZindelIMP(&SelectedTabViewItem));
}

} // namespace

void BuildTabViewClasses(SClasses&)
{
    GetStateClass<CTabViewItemState>();
    GetStateClass<CTabViewState>();
}

} // namespace Zindel::Platform::AppKit
