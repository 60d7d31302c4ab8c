#pragma once
void registerFrontendComponents();
