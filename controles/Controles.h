// The window controls the program is written against, each a thin layer over
// the Qt widget that already does the work: one include per control, for the
// window's layout file.
#pragma once

#include "Cadres.h"
#include "DelegueLigne.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "ListBox.h"
#include "RadioGroup.h"
#include "SpeedButton.h"
#include "StatusBar.h"
