// The headless AppKit: every class, constant and test hook of the framework.
#pragma once

#include "platform/AppKit/NSAlert.h"
#include "platform/AppKit/NSApplication.h"
#include "platform/AppKit/NSButton.h"
#include "platform/AppKit/NSGeometry.h"
#include "platform/AppKit/NSGraphicsContext.h"
#include "platform/AppKit/NSMenu.h"
#include "platform/AppKit/NSPopUpButton.h"
#include "platform/AppKit/NSSavePanel.h"
#include "platform/AppKit/NSScreen.h"
#include "platform/AppKit/NSTabView.h"
#include "platform/AppKit/NSTextField.h"
#include "platform/AppKit/NSToolTip.h"
#include "platform/AppKit/NSTrackingArea.h"
#include "platform/AppKit/NSView.h"
#include "platform/AppKit/NSWindow.h"
#include "platform/AppKit/ZindelAppKitHooks.h"
