// The string viewer widget: a text drawer over a string viewer.
#include "skin/widgets/CGUIStringViewer.h"

namespace Zindel::DataModel::GUIWidgets
{

CGUIStringViewer::CGUIStringViewer(Controls::IConstCaptureString& string, bool transparent) : m_viewer(string)
{
    m_drawer.SetTransparent(transparent);
    ConnectGraphicsEvents();
}

CGUIStringViewer::~CGUIStringViewer()
{
    DisconnectGraphicsEvents();
}

} // namespace Zindel::DataModel::GUIWidgets
