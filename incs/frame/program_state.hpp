#pragma once
// Values shared by the whole program: the speed of the game, the back-to-back
// stepping of a stepped cell and the end-of-action signal of non-monsters.

extern float timeScale;      // 1, 0.25 or 0.05; scales steps, action clips and sounds
extern bool instantMode;     // update steps run back to back without drawing
extern bool actionFinished;  // an action of a can or the stack has ended
