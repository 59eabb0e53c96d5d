// The signed-in account: accessors over the user information and the copy of an account record into it.

#include "pyxasdkadaptor.h"

namespace {
// Decodes exactly `length` bytes as UTF-8 instead of looking for a terminating zero, so the length
// the SDK reports decides where the text ends; a length of 0 gives an empty QString.
QString utf8Text(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.c_str(), text.length);
}
} // namespace

QString PyxaSdkAdaptor::userDisplayName() const
{
    return m_userInfo.displayName;
}

QString PyxaSdkAdaptor::userAccount() const
{
    return m_userInfo.signInAccount;
}

void PyxaSdkAdaptor::setUserAccount(const QString &account)
{
    m_userInfo.signInAccount = account;
}

QString PyxaSdkAdaptor::userPassword() const
{
    return m_userInfo.signInPassword;
}

void PyxaSdkAdaptor::setUserPassword(const QString &password)
{
    m_userInfo.signInPassword = password;
}

int32_t PyxaSdkAdaptor::userId() const
{
    return m_userInfo.userId;
}

QString PyxaSdkAdaptor::userIdText() const
{
    // Plain decimal text, never empty: an id of 0 gives "0" and -1 gives "-1", so a caller cannot
    // use isEmpty() to ask whether an id is set.
    return QString::number(m_userInfo.userId);
}

QString PyxaSdkAdaptor::userAvatarUrl() const
{
    return m_userInfo.profilePicture;
}

void PyxaSdkAdaptor::setUserAvatarUrl(const QString &url)
{
    // Stored without a signal. setAccountProfile later compares against this value, so a record
    // that carries the same address does not raise sigUserProfileChanged.
    m_userInfo.profilePicture = url;
}

bool PyxaSdkAdaptor::isMustChangePassword() const
{
    return m_userInfo.mustChangePassword;
}

void PyxaSdkAdaptor::setMustChangePassword(bool mustChange)
{
    m_userInfo.mustChangePassword = mustChange;
}

bool PyxaSdkAdaptor::isStrongPassword() const
{
    return m_userInfo.strongPassword;
}

void PyxaSdkAdaptor::setStrongPassword(bool strong)
{
    m_userInfo.strongPassword = strong;
}

QString PyxaSdkAdaptor::ownRoomNumber() const
{
    return m_userInfo.meetingRoomNumber;
}

QString PyxaSdkAdaptor::ownRoomName() const
{
    return m_userInfo.meetingRoomName;
}

QString PyxaSdkAdaptor::ownRoomPassword() const
{
    return m_userInfo.meetingRoomText36;
}

PyxaSdkAdaptor::KyCloudMeetingRoomResult PyxaSdkAdaptor::meetingRoomConfig() const
{
    // A copy of the record: changing the returned value leaves m_userInfo as it was, so a changed
    // one has to be handed back through setMeetingRoomConfig.
    return m_userInfo.meetingRoomConfig;
}

void PyxaSdkAdaptor::setMeetingRoomConfig(const KyCloudMeetingRoomResult &config)
{
    m_userInfo.meetingRoomConfig = config;
}

void PyxaSdkAdaptor::setUserDisplayName(const QString &name)
{
    // An unchanged name ends here, so a slot of sigUserNameChanged that writes the same name back
    // does not set off another signal.
    if (m_userInfo.displayName == name)
        return;
    m_userInfo.displayName = name;
    emit sigUserNameChanged();
}

// The account record's text at byte 40 is the account's e-mail address: the sign-in and every full user information
// fill it (an empty one there keeps the known address), the settings page after a successful change.
QString PyxaSdkAdaptor::userEmail() const
{
    return m_userInfo.accountText40;
}

void PyxaSdkAdaptor::setUserEmail(const QString &email)
{
    m_userInfo.accountText40 = email;
}

bool PyxaSdkAdaptor::isEmailVerified() const
{
    return m_userInfo.emailVerified;
}

void PyxaSdkAdaptor::setEmailVerified(bool verified)
{
    m_userInfo.emailVerified = verified;
}

PyxaSdkAdaptor::KyClientConfigResult PyxaSdkAdaptor::clientConfig() const
{
    return m_userInfo.clientConfig;
}

bool PyxaSdkAdaptor::isAddressBookScopeEnabled() const
{
    return m_userInfo.addressBookScope;
}

bool PyxaSdkAdaptor::isContentLiveEnabled() const
{
    return m_userInfo.clientConfig.features.contentLive;
}

bool PyxaSdkAdaptor::isHdRecordingEnabled() const
{
    return m_userInfo.clientConfig.features.hdRecording;
}

bool PyxaSdkAdaptor::isCreationHidden() const
{
    return m_userInfo.accountFlag120;
}

bool PyxaSdkAdaptor::isUserInEnterprise() const
{
    // Membership is derived from the enterprise id, which setAccountProfile copies into this
    // field: a record with an empty `enterpriseId` turns the answer to false.
    return !m_userInfo.accountText72.isEmpty();
}

QString PyxaSdkAdaptor::enterpriseId() const
{
    return m_userInfo.accountText72;
}

bool PyxaSdkAdaptor::isAccountManager() const
{
    return m_userInfo.accountFlag68;
}

// Overwrites the account fields in place. What it does not assign, such as the sign-in account and
// password, the client configuration and the meeting room configuration, keeps its earlier value.
// The display name and the picture are compared with the old values first, because a change of
// either is signalled.
void PyxaSdkAdaptor::setAccountProfile(const KyAccountInfo &info)
{
    // The call URI is an ASCII address; the sign-in report reads it the same way.
    m_callUri = QString::fromLatin1(info.callUri.c_str(), info.callUri.length);
    m_userInfo.userId = info.userId;
    m_userInfo.accountText40 = utf8Text(info.text40);
    m_userInfo.accountText48 = utf8Text(info.text48);
    m_userInfo.accountText72 = utf8Text(info.enterpriseId);
    m_userInfo.accountInt56 = info.int56;
    m_userInfo.accountFlag68 = info.flag68;
    m_userInfo.mustChangePassword = info.mustChangePassword;
    m_userInfo.strongPassword = info.strongPassword;
    m_userInfo.addressBookScope = info.addressBookScope;

    const QString name = utf8Text(info.displayName);
    // Must be compared before the assignment below, after which both sides would be equal. With
    // "A" stored, a record naming "B" raises sigUserNameChanged once, and the same record copied
    // again raises nothing for the name.
    const bool nameChanged = name != m_userInfo.displayName;
    m_userInfo.displayName = name;
    const QString picture = utf8Text(info.profilePicture);
    const bool pictureChanged = picture != m_userInfo.profilePicture;
    m_userInfo.profilePicture = picture;
    // Listeners read the whole profile, so they hear of it once every field is in place.
    if (nameChanged)
        emit sigUserNameChanged();
    if (pictureChanged)
        emit sigUserProfileChanged();
}

QString PyxaSdkAdaptor::phoneNumber() const
{
    return m_userInfo.accountText48;
}
