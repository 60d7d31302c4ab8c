#pragma once
// Registers the front end's component types.
void registerFrontendComponents();
