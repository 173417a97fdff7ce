#include "sound/Music.h"

Music& Music::instance()
{
    static Music* music = new Music();
    return *music;
}

void Music::init()
{
}

void Music::play(const char*)
{
}
