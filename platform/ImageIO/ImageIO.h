// All of the ImageIO stand-in in one include.
#pragma once

#include "platform/ImageIO/CGImageSource.h"
