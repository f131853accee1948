#include "common/ServiceGlobals.h"

int appmanage = 0;
unsigned int sndVocal = 0;
bool isRubbed = false;
unsigned int rubSFX = 0;

// Raw references on purpose: the data outlives every scene and is never
// released at exit, when the GL context its pictures live in is gone.
vx::skel::SkeletonData* mydata[kSkeletonDataSlots] = {};

void restoreServiceGlobals() {
    appmanage = 0;
    sndVocal = 0;
    isRubbed = false;
    rubSFX = 0;
}
