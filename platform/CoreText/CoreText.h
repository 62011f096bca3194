// All of the CoreText stand-in in one include.
#pragma once

#include "platform/CoreText/CTFont.h"
#include "platform/CoreText/CTLine.h"
#include "platform/CoreText/CTStringAttributes.h"
