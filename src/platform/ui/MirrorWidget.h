#pragma once
// A second display of one widget's value: each frame this object's text shows what `source`
// shows, its slider takes the source slider's range and value, or its image the source image's
// fill. Used by alternative layouts (the left-handed one) that show a value in another place.
#include "platform/ui/Widget.h"

namespace engine {

class MirrorWidget : public Component {
public:
    Widget* source = nullptr; // a Text, Slider or Image, like the widget on this object

    static void reflect(Reflect<MirrorWidget>& r);
    void start() override;
    void update() override;

private:
    void follow();
};

} // namespace engine
