// Content registration of the settings' components (the start panel's toggles).
#pragma once

void RegisterSettingsComponents();
