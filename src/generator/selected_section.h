#pragma once

// The selected sections belong to the résumé library that both writers read;
// generator::SelectedSection and generator::SelectedSections name them still.
#include "resume/selected_section.h"
