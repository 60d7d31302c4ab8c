#pragma once
// Starts the social network (or reports the game's activation when it is running already),
// schedules a reminder two days ahead each time it starts (replacing the one still pending from
// an earlier start), and signs the player in and out of the social network.
#include "platform/core/Reflection.h"

#include <string>

class NotificationManager : public engine::Component {
public:
    std::string _titleNotification;       // lookup key of the reminder's title
    std::string _NotificationDescription; // lookup key of the reminder's body

    static void reflect(engine::Reflect<NotificationManager>& r);
    void created() override;
    void start() override;

    void CreateNotificationChannel();
    void SendNotification();
    void FacebookLogin();
    void FacebookLogout();
};
