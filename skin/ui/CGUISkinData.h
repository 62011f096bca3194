// The skin data: the skin model and everything the builder hands over while it builds one skin.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "skin/model/CSkinModel.h"
#include "skin/ui/ISkinUI.h"

#include <memory>
#include <string>
#include <vector>

namespace Zindel::Core
{
class IMessageLog;
}

namespace Zindel::SkinEngine
{

class ISkinWidgetOpenList;

// Takes the built skin down in a fixed order: first everything is disconnected from the model (layout
// off, light widgets detached, placeholders restored), then the model is emptied, then the objects go,
// the newest first. Used on the GUI thread only.
class CGUISkinData : public ISkinUI
{
public:
    CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                 Core::IMessageLog* log);
    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;

    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;
    ~CGUISkinData() override;
    void AddFontFile(const char* path) override;
    void AddChildObject(GUI::IChildCreate* object) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddLayoutCell(Layout::ILayoutCell* cell) override;
    void AddTableRow(Layout::ITableLayoutRow* row) override;
    void AddDisconnectCommand(Core::ICommand* command) override;
    void AddCaptureObject(Core::IConstCapture* object) override;
    void RemoveCaptureObject(Core::IConstCapture* object) override;
    int GetRefreshPriority() const override;
    void SetRefreshPriority(int priority) override;
    CSkinModel& GetSkinModel() override;
    const CSkinModel& GetSkinModel() const { return m_skinModel; }
    void Disconnect() override;

    // Drops the queued native creation of every child object, so that objects destroyed before the
    // build are never created.
    void RemoveOpenCommands(ISkinWidgetOpenList& openList);

    // Ends any gesture silently, disconnects, empties the model and destroys everything, newest first.
    void Clear();

private:
    void OnBeginCapture();
    void OnEndCapture();

    CSkinModel m_skinModel;
    int m_refreshPriority = 0;
    std::vector<std::unique_ptr<GUI::IChildCreate>> m_childObjects;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_lightWidgets;
    std::vector<std::unique_ptr<Layout::ILayoutCell>> m_layoutCells;
    std::vector<Layout::ITableLayoutRow*> m_tableRows;
    std::vector<std::string> m_fontFiles;
    std::vector<Core::IConstCapture*> m_captureObjects;
    std::vector<std::unique_ptr<Core::ICommand>> m_defaultConnections;
    int m_captureCount = 0;
    Core::CEventProvider m_beginCaptureEvent;
    Core::CEventProvider m_endCaptureEvent;
    Core::TCommand<CGUISkinData> m_beginCommand{*this, &CGUISkinData::OnBeginCapture};
    Core::TCommand<CGUISkinData> m_endCommand{*this, &CGUISkinData::OnEndCapture};
};

} // namespace Zindel::SkinEngine
