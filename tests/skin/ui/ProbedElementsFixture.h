// Elements parsed inside a light container and a root cell, as a skin's root gives them, with a PROBE
// element that lets a test look at the element handler's stacks where it stands.
#pragma once

#include "SkinUIFactoryFixture.h"

#include "core/events/TReturnCommand.h"
#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/layout/CGroupLayoutCell.h"

#include <fstream>
#include <string>

namespace ZindelTesting
{

// The element handlers are registered and the root cell and container are the base of the stacks; each
// PROBE element calls OnProbe.
class CProbedElementsTest : public CSkinUIFactoryTest
{
protected:
    CProbedElementsTest()
    {
        container = new Zindel::GUI::LightWidgets::CGraphicsLightWidget(
            new Zindel::Graphics::CColorDrawer(Zindel::Graphics::CColor(9, 8, 7), true), 1);
        data.AddLightWidget(container);
        data.AddLayoutCell(root);
        parser.ResetHandlers();
        Handler().RegisterHandlers();
        using TProbe = Zindel::Core::TArgReturnCommand<CProbedElementsTest, bool,
                                                       const Zindel::Containers::IConstNamedAttributes&>;
        parser.RegisterStartHandler("PROBE", new TProbe(this, &CProbedElementsTest::OnProbeStart));
    }
    ~CProbedElementsTest() override
    {
        Handler().Clear();
        data.Clear();
    }

    // What the test keeps of the stacks at a PROBE element.
    virtual void OnProbe() = 0;

    // Parses the body inside a root element, from the base stacks; the parse's result.
    bool ParseInRoot(const std::string& body)
    {
        Zindel::SkinEngine::CSkinUIElementsHandler::CHandlerState state;
        state.layoutParent = root;
        state.widgetParent = &window;
        state.lightWidgetParent = container;
        Handler().SetBaseState(state);
        const std::string path = folder.Join("skin.xml");
        std::ofstream(path, std::ios::binary) << "<S>" << body << "</S>";
        return parser.ParseFile(path.c_str());
    }

    Zindel::Layout::CGroupLayoutCell* root =
        new Zindel::Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Zindel::Layout::kLayoutVertical);
    Zindel::GUI::LightWidgets::CGraphicsLightWidget* container = nullptr;

private:
    bool OnProbeStart(const Zindel::Containers::IConstNamedAttributes&)
    {
        OnProbe();
        return true;
    }
};

} // namespace ZindelTesting
