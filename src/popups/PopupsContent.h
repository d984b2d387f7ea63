// The feature popups' templates, registered into the current world.
#pragma once

class PopupsContent {
public:
    static void RegisterTemplates();
};
