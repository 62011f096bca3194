// The process-wide holder of the graphic resource cache and the cursor cache, and the access to fonts.
#pragma once

#include "core/string/CCharString.h"
#include "core/utilities/CCharStringHash.h"
#include "graphics/CGraphicResourcesManager.h"

#include <memory>
#include <unordered_map>

namespace Zindel::Graphics
{
class CFontManager;
}

namespace Zindel::GUI
{

class CCursor;
class ICursor;

// "Process-wide" is per loaded component: each component links its own copy. GUI thread only.
class CResourcesManager
{
public:
    CResourcesManager();
    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;
    virtual ~CResourcesManager();

    // Built on first use, destroyed at exit.
    static CResourcesManager& GetInstance();
    static Graphics::CFontManager& GetFontManager();
    // A new cursor of the kind (0 normal, 1 hand, 2 cross, 3 wait, 4 up, 5 size, 6 size_h, 7 size_v,
    // 8 size_up_left, 9 size_up_right, 10 no, 11 working, 12 Ibeam, 13 open_hand), owned by the caller;
    // null when the platform gives none.
    static ICursor* CreateSystemCursor(int kind);
    // Cursors cannot be loaded from files on this platform: always null.
    static ICursor* CreateCursorFromFile(const char* path);

    Graphics::CGraphicResourcesManager& GetGraphicResources() { return m_graphicResources; }
    // Purges the image cache (all: cached failures and shared entries too) and empties the cursor map.
    void ReleaseResources(bool all);
    int GetCursorCount() const { return static_cast<int>(m_cursors.size()); }

protected:
    // Nothing in the system fills the cursor map; a subclass may, to share named cursors.
    void AddCursor(const char* name, std::unique_ptr<CCursor> cursor);

private:
    std::unordered_map<Core::CCharString, std::unique_ptr<CCursor>, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_cursors;
    Graphics::CGraphicResourcesManager m_graphicResources;
};

} // namespace Zindel::GUI
