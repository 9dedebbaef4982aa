#pragma once

// The widgets the element boxes draw with, one header each.
#include "platform/qt/widgets/ButtonWidget.h"
#include "platform/qt/widgets/DecorationWidget.h"
#include "platform/qt/widgets/DividerWidget.h"
#include "platform/qt/widgets/GroupPanelWidget.h"
#include "platform/qt/widgets/ImageWidget.h"
#include "platform/qt/widgets/ListWidgets.h"
#include "platform/qt/widgets/SwitchWidget.h"
#include "platform/qt/widgets/TextWidget.h"
