// All of the Quartz stand-in in one include.
#pragma once

#include "platform/Quartz/CGColor.h"
#include "platform/Quartz/CGContext.h"
#include "platform/Quartz/CGGeometry.h"
#include "platform/Quartz/CGImage.h"
#include "platform/Quartz/CGWindowLevel.h"
