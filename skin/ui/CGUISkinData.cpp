// The skin data: gesture aggregation and the ordered take-down of a built skin.
#include "skin/ui/CGUISkinData.h"

#include "core/events/ICommand.h"
#include "graphics/CFontManager.h"
#include "gui/ILightWidget.h"
#include "gui/layout/ILayoutCell.h"
#include "gui/layout/ITableLayoutRow.h"
#include "skin/ui/ISkinWidgetOpenList.h"

#include <algorithm>

namespace Zindel::SkinEngine
{

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           Core::IMessageLog* log)
    : m_skinModel(timerProvider, threadInvoker, log)
{
}

CGUISkinData::~CGUISkinData()
{
    // Takes the skin down in the fixed order before the members go. Members alone would be
    // destroyed in reverse declaration order, so m_endCommand and m_beginCommand would die while
    // capture objects still hold connections to them.
    Clear();
}

Core::IEventProvider& CGUISkinData::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CGUISkinData::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CGUISkinData::IsCaptured() const
{
    return m_captureCount > 0;
}

void CGUISkinData::AddFontFile(const char* path)
{
    // A null path is kept as an empty string, so Clear always hands UnloadFontFile a valid string.
    m_fontFiles.emplace_back(path != nullptr ? path : "");
}

void CGUISkinData::AddChildObject(GUI::IChildCreate* object)
{
    m_childObjects.emplace_back(object);
}

void CGUISkinData::AddLightWidget(GUI::ILightWidget* widget)
{
    m_lightWidgets.emplace_back(widget);
}

void CGUISkinData::AddLayoutCell(Layout::ILayoutCell* cell)
{
    m_layoutCells.emplace_back(cell);
}

void CGUISkinData::AddTableRow(Layout::ITableLayoutRow* row)
{
    // Table rows are not owned: Clear calls Remove on each rather than deleting it.
    m_tableRows.push_back(row);
}

void CGUISkinData::AddDisconnectCommand(Core::ICommand* command)
{
    m_defaultConnections.emplace_back(command);
}

void CGUISkinData::AddCaptureObject(Core::IConstCapture* object)
{
    if (object == nullptr)
    {
        return;
    }
    m_captureObjects.push_back(object);
    object->GetBeginCaptureEvent().Connect(m_beginCommand);
    object->GetEndCaptureEvent().Connect(m_endCommand);
}

void CGUISkinData::RemoveCaptureObject(Core::IConstCapture* object)
{
    // std::remove moves every entry equal to the object to the tail. When none matches, it returns
    // end and nothing is disconnected, so an object that was never added is left alone.
    const auto end = std::remove(m_captureObjects.begin(), m_captureObjects.end(), object);
    if (end == m_captureObjects.end())
    {
        return;
    }
    m_captureObjects.erase(end, m_captureObjects.end());
    object->GetBeginCaptureEvent().Disconnect(m_beginCommand);
    object->GetEndCaptureEvent().Disconnect(m_endCommand);
}

int CGUISkinData::GetRefreshPriority() const
{
    return m_refreshPriority;
}

void CGUISkinData::SetRefreshPriority(int priority)
{
    m_refreshPriority = priority;
}

CSkinModel& CGUISkinData::GetSkinModel()
{
    return m_skinModel;
}

void CGUISkinData::OnBeginCapture()
{
    ++m_captureCount;
    // Overlapping gestures notify once. If two objects begin, the count goes 1 (notify) then 2
    // (silent). The end event waits for the count to come back to 0.
    if (m_captureCount == 1)
    {
        m_beginCaptureEvent.Notify();
    }
}

void CGUISkinData::OnEndCapture()
{
    // An end with no matching begin, such as one arriving after Clear zeroed the count, is
    // ignored, so the count never goes negative.
    if (m_captureCount <= 0)
    {
        return;
    }
    --m_captureCount;
    if (m_captureCount == 0)
    {
        m_endCaptureEvent.Notify();
    }
}

void CGUISkinData::RemoveOpenCommands(ISkinWidgetOpenList& openList)
{
    for (const auto& object : m_childObjects)
    {
        openList.Remove(object.get());
    }
}

void CGUISkinData::Disconnect()
{
    // Layout stops first: disconnecting the model takes collection items out of these cells, and a
    // relayout then would move native views that are already going away.
    for (auto cell = m_layoutCells.rbegin(); cell != m_layoutCells.rend(); ++cell)
    {
        (*cell)->EnableLayout(false);
    }
    // The model is disconnected while layout is off but the cells are still attached.
    m_skinModel.DisconnectAll();
    for (auto cell = m_layoutCells.rbegin(); cell != m_layoutCells.rend(); ++cell)
    {
        (*cell)->DetachFromParent();
    }
    // Light widgets are detached newest first, after the cells.
    for (auto widget = m_lightWidgets.rbegin(); widget != m_lightWidgets.rend(); ++widget)
    {
        (*widget)->SetParent(nullptr, true);
    }
    // A command may register further ones while it runs; those wait for the next Disconnect.
    auto connections = std::move(m_defaultConnections);
    // A moved-from vector is valid but unspecified; clearing it makes it empty before the commands
    // run and may add new ones.
    m_defaultConnections.clear();
    for (auto& command : connections)
    {
        command->Execute();
        // Each command is destroyed right after it runs, not when the loop ends.
        command.reset();
    }
}

void CGUISkinData::Clear()
{
    // Capture sources are cut off and the count is zeroed without an end event, so a running
    // gesture ends silently.
    for (Core::IConstCapture* object : m_captureObjects)
    {
        object->GetBeginCaptureEvent().Disconnect(m_beginCommand);
        object->GetEndCaptureEvent().Disconnect(m_endCommand);
    }
    m_captureObjects.clear();
    m_captureCount = 0;
    Disconnect();
    m_skinModel.Clear();
    // Popping one at a time destroys the newest cell first; vector::clear leaves the destruction
    // order unspecified.
    while (!m_layoutCells.empty())
    {
        m_layoutCells.pop_back();
    }
    while (!m_tableRows.empty())
    {
        // The row is taken out of the list before its Remove runs.
        Layout::ITableLayoutRow* const row = m_tableRows.back();
        m_tableRows.pop_back();
        row->Remove();
    }
    while (!m_childObjects.empty())
    {
        m_childObjects.pop_back();
    }
    while (!m_lightWidgets.empty())
    {
        m_lightWidgets.pop_back();
    }
    // Font files are unloaded last, after every widget that could draw with them is gone.
    for (const std::string& path : m_fontFiles)
    {
        Graphics::CFontManager::UnloadFontFile(path.c_str());
    }
    m_fontFiles.clear();
}

} // namespace Zindel::SkinEngine
