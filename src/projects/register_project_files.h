#pragma once
// Hands the cart the project file commands through its project services seam; the fan
// program's start calls it once.
void RegisterProjectFileServices();
