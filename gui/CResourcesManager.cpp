// The holder of the resource caches and the maker of cursors.
#include "gui/CResourcesManager.h"

#include "graphics/CFontManager.h"
#include "gui/CCursor.h"
#include "gui/GUIUtils.h"

namespace Zindel::GUI
{

CResourcesManager::CResourcesManager() = default;

CResourcesManager::~CResourcesManager()
{
    // Destruction purges everything, including cached failures and shared entries, and destroys
    // the held cursors.
    ReleaseResources(true);
}

CResourcesManager& CResourcesManager::GetInstance()
{
    static CResourcesManager instance;
    return instance;
}

Graphics::CFontManager& CResourcesManager::GetFontManager()
{
    // Fonts are not held by this object, so ReleaseResources leaves them untouched.
    return Graphics::CFontManager::GetProcessManager();
}

ICursor* CResourcesManager::CreateSystemCursor(int kind)
{
    void* native = GUIUtils::GetSystemCursor(kind);
    // The native cursor is wrapped in a new object that the caller must delete.
    return native != nullptr ? new CCursor(native) : nullptr;
}

ICursor* CResourcesManager::CreateCursorFromFile(const char* /*path*/)
{
    return nullptr;
}

void CResourcesManager::ReleaseResources(bool all)
{
    m_graphicResources.Purge(all);
    // The map owns its cursors, so clearing it destroys each one.
    m_cursors.clear();
}

void CResourcesManager::AddCursor(const char* name, std::unique_ptr<CCursor> cursor)
{
    // A name already present is replaced, which destroys the cursor it held before.
    m_cursors[Core::CCharString(name)] = std::move(cursor);
}

} // namespace Zindel::GUI
