// The commands of the service, one function each. A command reads its fields
// from the form, checks them and the investor's rights, changes the data and
// answers "done" or "error" (or its own elements) into the reply.
#pragma once

#include "form.h"
#include "reply.h"
#include "service.h"

namespace merko {

struct Request
{
    Service &service;
    const Form &form;
    Customer *customer; // nullptr unless the cookie names a live session
    Reply &reply;
    const Upload *upload;
};

// Sign-in and registration
void requestPin(Request &r); // comm 25, logEmail
void requestRegistrationCode(Request &r); // comm 25, newLogEmail
void signAgreement(Request &r); // comm 11
void signIn(Request &r); // comm 1
void customerRecord(Request &r); // comm 3

// Data
void refresh(Request &r); // comm 50
void instrumentCard(Request &r); // comm 21

// Portfolio
void buy(Request &r); // comm 10, order 2
void sell(Request &r); // comm 10, order 3
void merge(Request &r); // comm 10, order 4
void cancelOrder(Request &r); // comm 18, order 6 with kus_id

// Money
void deposit(Request &r); // comm 18, order 2
void withdraw(Request &r); // comm 18, order 3
void convert(Request &r); // comm 18, order 4
void deleteTransaction(Request &r); // comm 18, order 6 with del
void addBankAccount(Request &r); // comm 18, order 15
void approveTransaction(Request &r); // comm 19, order 2
void rejectTransaction(Request &r); // comm 19, order 1

// Bookmarks
void addBookmark(Request &r); // comm 17, order 1
void deleteBookmark(Request &r); // comm 17, order 2

// Profile
void saveProfile(Request &r); // comm 4, save=1
void deleteProfile(Request &r); // comm 4, order 3
void uploadDocument(Request &r); // comm 8, multipart

// Shared refusal texts.
extern const char *const kNeedSignIn;
extern const char *const kUnknownCommand;

} // namespace merko
